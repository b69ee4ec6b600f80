/*
 * Puts the platform's video recorder behind the main screen's record commands. Awake makes this
 * object the current Instance and hooks it to the recorder's callbacks, to Modules and to the
 * page. Commands are refused until the recorder reports that it is ready, which sets isEnable. A
 * video counts as available from the start of a recording until its upload is complete. OnDestroy
 * takes the hooks off again.
 */
#include "social/Recorder.h"

#include "core/Modules.h"
#include "engine/ui/Image.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "text/AllLanguages.h"
#include "ui/PageMainGame.h"

namespace zarnivo {

void Recorder::Awake() {
    // The recorder that woke last is the current one, and the hooks below replace those of an
    // earlier one.
    Instance = Ref<Recorder>(this);
    isEnable = false;
    isAvailableVideo = false;
    if (VideoRecorder* sdk = Sdk()) {
        // The callbacks hold a Ref instead of `this`, so a call that arrives after the object is
        // gone does nothing.
        const Ref<Recorder> self(this);
        sdk->onReadyForRecording = [self](bool enabled) {
            if (Recorder* recorder = self.get()) recorder->OnReadyForRecording(enabled);
        };
        sdk->onUploadCompleted = [self](int videoId) {
            if (Recorder* recorder = self.get()) recorder->OnUploadCompleted(videoId);
        };
        sdk->onRecordingFailed = [self](const std::string& why) {
            if (Recorder* recorder = self.get()) recorder->OnRecordingFailed(why);
        };
    }
    // Asks through Instance at each call, so the answer follows the current recorder and is false
    // without one.
    Modules.isAvailableVideo = [] {
        const Recorder* recorder = Instance.get();
        return recorder && recorder->isAvailableVideo;
    };
    WirePage();
}

void Recorder::Start() {
    // The main screen may have been made after this object woke.
    WirePage();
}

void Recorder::OnDestroy() {
    // A recorder that has been replaced must not remove the hooks of its successor.
    if (Instance.get() != this) return;
    Instance = {};
    if (VideoRecorder* sdk = Sdk()) {
        sdk->onReadyForRecording = nullptr;
        sdk->onUploadCompleted = nullptr;
        sdk->onRecordingFailed = nullptr;
    }
    Modules.isAvailableVideo = nullptr;
    if (PageMainGame* page = PageMainGame::Current()) page->recorder = nullptr;
}

VideoRecorder* Recorder::Sdk() const {
    return Platform::Current().video;
}

// Can be repeated: it only assigns the page's handler again. The handler looks up Instance per
// command and returns false when there is no recorder.
void Recorder::WirePage() {
    PageMainGame* page = PageMainGame::Current();
    if (!page) return;
    using Command = PageMainGame::RecordCommand;
    page->recorder = [](Command command) {
        Recorder* recorder = Instance.get();
        if (!recorder) return false;
        switch (command) {
        case Command::start: return recorder->StartRecord();
        case Command::pause: return recorder->PauseRecord();
        case Command::resume: return recorder->ResumeRecord();
        case Command::stop: return recorder->StopRecord();
        // The check for an available video is made here; ShareRecord itself does not make it.
        case Command::share: return recorder->isAvailableVideo && recorder->ShareRecord();
        }
        return false;
    };
}

bool Recorder::StartRecord() {
    VideoRecorder* sdk = Sdk();
    if (!isEnable || !sdk) return false;
    sdk->StartRecording();
    // Set when recording starts, so a share command can pass even before the recording is stopped.
    isAvailableVideo = true;
    return true;
}

bool Recorder::StopRecord() {
    VideoRecorder* sdk = Sdk();
    // Without a running recording there is nothing to stop, and the caller gets false.
    if (!isEnable || !sdk || !sdk->IsRecording()) return false;
    sdk->StopRecording();
    return true;
}

bool Recorder::PauseRecord() {
    VideoRecorder* sdk = Sdk();
    // A second pause in a row is refused, so true means that this call did the pausing.
    if (!isEnable || !sdk || !sdk->IsRecording() || sdk->IsPaused()) return false;
    sdk->PauseRecording();
    return true;
}

bool Recorder::ResumeRecord() {
    VideoRecorder* sdk = Sdk();
    // Only a paused recording can be resumed.
    if (!isEnable || !sdk || !sdk->IsPaused()) return false;
    sdk->ResumeRecording();
    return true;
}

bool Recorder::TakeThumbnail() {
    VideoRecorder* sdk = Sdk();
    if (!isEnable || !sdk) return false;
    sdk->TakeThumbnail();
    return true;
}

bool Recorder::PlayRecord() {
    VideoRecorder* sdk = Sdk();
    if (!isEnable || !sdk) return false;
    sdk->PlayLastRecording();
    return true;
}

bool Recorder::ShareRecord() {
    VideoRecorder* sdk = Sdk();
    if (!isEnable || !sdk) return false;
    // The name and score are set before the dialog opens, so that they are in place for the share.
    sdk->SetMetadata("name", AllLanguages::Text(AllLanguages::notifiTitle, Modules.indexLanguage));
    sdk->SetMetadata("score", static_cast<double>(Modules.totalScore));
    sdk->ShowShareDialog();
    return true;
}

// Chooses the image that receives later thumbnails. Null, or an object without an Image, clears
// the target.
void Recorder::SetThumbnail(GameObject* texture) {
    VideoRecorder* sdk = Sdk();
    if (!isEnable || !sdk) return;
    Image* image = texture ? texture->GetComponent<Image>() : nullptr;
    if (!image) {
        sdk->SetThumbnailTarget(nullptr);
        return;
    }
    // The image may be destroyed before a thumbnail arrives; the Ref then gives null and the
    // picture is dropped.
    const Ref<Image> target(image);
    sdk->SetThumbnailTarget([target](PictureRef picture) {
        if (Image* shown = target.get()) shown->picture = std::move(picture);
    });
}

void Recorder::OnReadyForRecording(bool enabled) {
    isEnable = enabled;
}

void Recorder::OnUploadCompleted(int /*videoId*/) {
    isAvailableVideo = false;
}

void Recorder::OnRecordingFailed(const std::string& why) {
    Log::Warning("the gameplay video stopped: " + why);
    // Puts the page's record state and icon back to stopped, so the button doesn't go on showing a
    // recording that has ended. A state that is already 0 is left alone.
    if (PageMainGame* page = PageMainGame::Current(); page && page->statusRecord != 0) {
        page->statusRecord = 0;
        if (Image* icon = page->imgRecordIcon.get()) icon->color = page->colorRecordStop;
    }
}

} // namespace zarnivo
