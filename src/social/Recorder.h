#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "platform/VideoRecorder.h"

namespace zarnivo {

// The game's one front to the device's gameplay video service: the main screen's record,
// stop and share buttons and the dialogs' share-video buttons ask it, never the service.
// The service's own recording state is the truth: stop, pause and resume ask it first,
// and every request answers whether it was accepted (a refused one changes nothing).
class Recorder final : public Component {
    ZARNIVO_COMPONENT(Recorder)
public:
    // The recorder that was created last and still exists.
    static inline Ref<Recorder> Instance;

    // Recording is possible: false until the service says it is ready, then what it said.
    bool isEnable = false;
    // A recording exists that can be shared: from the first accepted start until the
    // service reports a finished upload. Stopping does not take it away.
    bool isAvailableVideo = false;

    static void describe(Fields<Recorder>& f) {
        f.field("isEnable", &Recorder::isEnable);
        f.field("isAvailableVideo", &Recorder::isAvailableVideo);
        f.routine("TakeThumbnail", &Recorder::TakeThumbnailCall);
        f.routine("PlayRecord", &Recorder::PlayRecordCall);
    }

    bool StartRecord();
    bool StopRecord();
    bool PauseRecord();
    bool ResumeRecord();
    bool TakeThumbnail();
    bool PlayRecord();
    // Attaches the game's title in the player's language and the best score, then opens
    // the service's sharing.
    bool ShareRecord();
    // Thumbnails go to the picture of `texture`'s image; an object without an image counts
    // as none.
    void SetThumbnail(GameObject* texture);

    // What the service reports.
    void OnReadyForRecording(bool enabled);
    void OnUploadCompleted(int videoId);
    // A recording the service had to end (a full disk): the main screen's record button
    // goes back to stopped, and the player is told why.
    void OnRecordingFailed(const std::string& why);

private:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    VideoRecorder* Sdk() const;
    // Hands the main screen its way to ask for recordings.
    void WirePage();
    void TakeThumbnailCall() { TakeThumbnail(); }
    void PlayRecordCall() { PlayRecord(); }
};

} // namespace zarnivo
