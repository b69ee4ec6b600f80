/*
 * Recording state changes at once, inside the call that asks for it, and no worker or file stands
 * behind it, so a test can read the result straight after the call. Metadata and the thumbnail
 * target are stored without an entry in calls.
 */
#include "platform/FakeVideoRecorder.h"

#include <algorithm>

namespace zarnivo {

void FakeVideoRecorder::StartRecording() {
    calls.push_back("start");
    recording = true;
    paused = false;
}

void FakeVideoRecorder::StopRecording() {
    calls.push_back("stop");
    recording = false;
    paused = false;
}

void FakeVideoRecorder::PauseRecording() {
    calls.push_back("pause");
    // Pausing while nothing records is remembered as a call but leaves paused false.
    if (recording) paused = true;
}

void FakeVideoRecorder::ResumeRecording() {
    calls.push_back("resume");
    paused = false;
}

void FakeVideoRecorder::TakeThumbnail() {
    calls.push_back("thumbnail");
    // The picture is handed over before this returns: one opaque black pixel.
    if (thumbnailTarget) thumbnailTarget(std::make_shared<const Picture>(Picture{1, 1, {0, 0, 0, 255}}));
}

void FakeVideoRecorder::SetThumbnailTarget(std::function<void(PictureRef)> target) {
    thumbnailTarget = std::move(target);
}

void FakeVideoRecorder::PlayLastRecording() {
    calls.push_back("play");
}

void FakeVideoRecorder::SetMetadata(const std::string& key, const std::string& value) {
    metadata[key] = value;
}

void FakeVideoRecorder::SetMetadata(const std::string& key, double value) {
    metadata[key] = value;
}

void FakeVideoRecorder::ShowShareDialog() {
    calls.push_back("share");
}

void FakeVideoRecorder::SendFailed(const std::string& why) {
    recording = false;
    paused = false;
    ReportFailed(why);
}

int FakeVideoRecorder::Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

} // namespace zarnivo
