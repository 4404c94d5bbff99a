#include "QtSpeechRecorder.h"

namespace orvane {

struct QtSpeechRecorder::Impl {
    QtPlatform& platform;
    std::string name;
};

QtSpeechRecorder::QtSpeechRecorder(QtPlatform& platform, const std::string& name)
    : impl_(std::make_unique<Impl>(Impl{platform, name})) {}
QtSpeechRecorder::~QtSpeechRecorder() = default;
void QtSpeechRecorder::SetEvents(Events*) {}
std::int32_t QtSpeechRecorder::Status() const { return 0; }
bool QtSpeechRecorder::Record(const std::string&, std::int32_t) { return false; }
void QtSpeechRecorder::StopRecord(std::int32_t& result) { result = 0; }
bool QtSpeechRecorder::PlayFile(const std::string&) { return false; }
void QtSpeechRecorder::StopPlayback() {}
void QtSpeechRecorder::SetRetryFlag(bool) {}
void QtSpeechRecorder::SetLanguage(const std::string&, std::int32_t) {}
void QtSpeechRecorder::Close() {}

}  // namespace orvane
