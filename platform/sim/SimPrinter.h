// The printer: records every PrintDocString call and answers Result() (0: printed).
#pragma once

#include <vector>

#include "SimLog.h"
#include "controls/DocumentPrinter.h"

namespace orvane {

class SimPrinter : public DocumentPrinter {
  public:
    struct Job {
        WindowHandle window = 0;
        std::string rtf;
    };
    explicit SimPrinter(SimLog& log) : log_(log) {}
    int PrintDocString(WindowHandle window, const std::string& rtf) override {
        log_.Add("Printer", "PrintDocString", {SimLog::Arg(window), rtf});
        jobs_.push_back({window, rtf});
        return result_;
    }
    const std::vector<Job>& Jobs() const { return jobs_; }
    // Non-zero: the learner cancels (or printing fails).
    void SetResult(int result) { result_ = result; }

  private:
    SimLog& log_;
    std::vector<Job> jobs_;
    int result_ = 0;
};

}  // namespace orvane
