// Holds a flag at a value while a handler runs and puts it back however the handler ends, so a
// control that throws midway cannot leave a guard (LinkBusy, RecordingIdle, ...) stuck.
#pragma once

namespace orvane {

class FlagScope {
  public:
    // Sets flag to `during`; the destructor sets it to !during.
    FlagScope(bool& flag, bool during) : flag_(flag), during_(during) { flag_ = during; }
    ~FlagScope() { flag_ = !during_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

  private:
    bool& flag_;
    bool during_;
};

}  // namespace orvane
