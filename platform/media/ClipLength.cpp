#include "ClipLength.h"

#include <cmath>
#include <filesystem>

#include "util/FileRead.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/log.h>
}

namespace orvane {

std::optional<double> ClipDurationSeconds(const std::string& path) {
    // A FIFO or a device would make the open wait or read for ever.
    if (path.empty() || RegularFileFault(path) != FileFault::None) return std::nullopt;
    av_log_set_level(AV_LOG_QUIET);
    // "file:" and the protocol list keep a name like "concat:a|b" or "http:x" a local file.
    const std::string url = "file:" + std::filesystem::absolute(path).string();
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    AVFormatContext* format = nullptr;
    const int opened = avformat_open_input(&format, url.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) return std::nullopt;
    // The header usually holds the duration; without one the streams are probed for it.
    if (format->duration == AV_NOPTS_VALUE || format->duration <= 0)
        avformat_find_stream_info(format, nullptr);
    std::optional<double> seconds;
    if (format->duration != AV_NOPTS_VALUE && format->duration > 0) {
        const double s = double(format->duration) / AV_TIME_BASE;
        if (std::isfinite(s)) seconds = s;
    }
    avformat_close_input(&format);
    return seconds;
}

}  // namespace orvane
