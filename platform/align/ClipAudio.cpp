/*
 * Turns the sound of a media file into one run of 16 kHz mono samples. Packets of the chosen
 * stream go to the decoder, each decoded frame goes through the resampler, and the result is
 * appended to the clip's samples, after any leading silence. The two lambdas share the decoder,
 * the reused frame and the last FFmpeg return code. At the end the decoder has to be emptied
 * before the resampler, because its last frames still pass through it.
 */
#include "ClipAudio.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <memory>

namespace orvane {
namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// These deleters let unique_ptr own FFmpeg objects, so that each early return frees them. FFmpeg's
// functions take the address of a pointer and set it to null; here that is only the deleter's own
// copy.
struct FormatCloser {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecFreer {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct SwrFreer {
    void operator()(SwrContext* c) const { swr_free(&c); }
};
struct FrameFreer {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};

}  // namespace

std::optional<ClipSound> DecodeClipSound(const std::string& path, std::string& error) {
    av_log_set_level(AV_LOG_QUIET);
    AVFormatContext* raw = nullptr;
    int rc = avformat_open_input(&raw, path.c_str(), nullptr, nullptr);
    if (rc < 0) {
        error = path + " cannot be read: " + AvError(rc);
        return std::nullopt;
    }
    // Ownership starts only after the open has succeeded; a failed open leaves nothing to close.
    std::unique_ptr<AVFormatContext, FormatCloser> format(raw);
    if ((rc = avformat_find_stream_info(format.get(), nullptr)) < 0) {
        error = path + ": " + AvError(rc);
        return std::nullopt;
    }
    int index = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (index < 0) {
        error = path + " has no sound";
        return std::nullopt;
    }
    AVStream* stream = format->streams[index];
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) {
        error = path + ": no decoder for its sound";
        return std::nullopt;
    }
    std::unique_ptr<AVCodecContext, CodecFreer> decoder(avcodec_alloc_context3(codec));
    if (!decoder || avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0 ||
        (rc = avcodec_open2(decoder.get(), codec, nullptr)) < 0) {
        // rc is still non-negative from the earlier calls unless avcodec_open2 itself failed, so
        // only then is there an FFmpeg reason to add.
        error = path + ": its sound cannot be decoded" + (rc < 0 ? ": " + AvError(rc) : "");
        return std::nullopt;
    }

    std::unique_ptr<SwrContext, SwrFreer> resampler;
    std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    ClipSound sound;
    bool first = true;
    std::vector<std::int16_t> chunk;

    // Appends one frame, or with null the tail the resampler still holds. The resampler is built
    // from the first frame, whose format and rate it needs, so null may be passed only once it
    // exists.
    auto convert = [&](const AVFrame* in) -> bool {
        if (!resampler) {
            AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
            SwrContext* s = nullptr;
            AVChannelLayout layout = decoder->ch_layout;
            // A decoder may know the number of channels but not their arrangement; the usual
            // layout for the frame's count is then taken, such as stereo for 2.
            if (layout.order == AV_CHANNEL_ORDER_UNSPEC || layout.nb_channels == 0)
                av_channel_layout_default(&layout, std::max(in->ch_layout.nb_channels, 1));
            if (swr_alloc_set_opts2(&s, &mono, AV_SAMPLE_FMT_S16, ClipSound::kRate, &layout,
                                    AVSampleFormat(in->format), in->sample_rate, 0, nullptr) < 0 ||
                swr_init(s) < 0) {
                swr_free(&s);
                return false;
            }
            resampler.reset(s);
        }
        // This is an upper bound that includes samples held back from earlier calls, so only the
        // part really made is kept below.
        int room = swr_get_out_samples(resampler.get(), in ? in->nb_samples : 0);
        if (room <= 0) return true;
        chunk.resize(std::size_t(room));
        std::uint8_t* outPlanes[1] = {reinterpret_cast<std::uint8_t*>(chunk.data())};
        int made = swr_convert(resampler.get(), outPlanes, room,
                               in ? const_cast<const std::uint8_t**>(in->extended_data) : nullptr,
                               in ? in->nb_samples : 0);
        if (made < 0) return false;
        sound.samples.insert(sound.samples.end(), chunk.begin(), chunk.begin() + made);
        return true;
    };
    auto drain = [&]() -> bool {
        while ((rc = avcodec_receive_frame(decoder.get(), frame.get())) >= 0) {
            if (first) {
                first = false;
                std::int64_t ts = frame->best_effort_timestamp;
                if (ts != AV_NOPTS_VALUE) {
                    // Positions count from the file's earliest stream, as players show them.
                    double seconds = double(ts) * av_q2d(stream->time_base);
                    if (format->start_time != AV_NOPTS_VALUE)
                        seconds -= double(format->start_time) / AV_TIME_BASE;
                    // A first frame at 0.5 s gives 0.5 * 16000 = 8000 zero samples. This runs
                    // before the first conversion, so assign overwrites no sound.
                    if (seconds > 0 && seconds < 3600)
                        sound.samples.assign(std::size_t(seconds * ClipSound::kRate), 0);
                }
            }
            bool ok = convert(frame.get());
            av_frame_unref(frame.get());
            if (!ok) return false;
        }
        // EAGAIN means the decoder wants another packet and EOF that it is fully emptied; both are
        // normal ends, anything else is a failure.
        return rc == AVERROR(EAGAIN) || rc == AVERROR_EOF;
    };

    while (av_read_frame(format.get(), packet.get()) >= 0) {
        if (packet->stream_index == index) {
            // A damaged packet is skipped; the decoder picks up at the next one.
            if (avcodec_send_packet(decoder.get(), packet.get()) >= 0 && !drain()) {
                av_packet_unref(packet.get());
                error = path + ": its sound cannot be converted";
                return std::nullopt;
            }
        }
        av_packet_unref(packet.get());
    }
    // A null packet marks the end of input, so that the decoder hands out the frames it was
    // holding back.
    avcodec_send_packet(decoder.get(), nullptr);
    if (!drain() || (resampler && !convert(nullptr))) {
        error = path + ": its sound cannot be converted";
        return std::nullopt;
    }
    // Still true only when no frame came out of the decoder.
    if (first) {
        error = path + " has no sound that decodes";
        return std::nullopt;
    }
    return sound;
}

}  // namespace orvane
