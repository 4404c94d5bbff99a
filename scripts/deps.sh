# Sourced by the scripts: installs the Debian packages the project needs when they are missing.
# Uses apt-get as root, or through sudo.
orvane_install_missing() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
            echo "These packages are missing and this is not root: ${missing[*]}" >&2
            echo "Install them with apt-get as root, then run this again." >&2
            return 1
        fi
    fi
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

ORVANE_BUILD_PACKAGES=(build-essential cmake pkg-config googletest libgtest-dev libgmock-dev
    libbenchmark-dev nlohmann-json3-dev libstb-dev libpng-dev libjpeg-dev libaubio-dev
    libpocketsphinx-dev libsphinxbase-dev pocketsphinx-en-us
    libavformat-dev libavcodec-dev libswresample-dev libavutil-dev
    qt6-base-dev qt6-multimedia-dev libmpv-dev libmpv2 libqt6opengl6-dev
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav libgl1-mesa-dri
    librsvg2-bin dpkg-dev qt6-l10n-tools qt6-tools-dev)
# gdb: scripts/soak takes every thread's stack of a player that crashed or hung.
ORVANE_TEST_PACKAGES=(ffmpeg espeak-ng sox libsox-fmt-all pulseaudio pulseaudio-utils
    xvfb xauth x11-apps imagemagick poppler-utils libreoffice-writer-nogui
    strace desktop-file-utils appstream x11-utils qt6-translations-l10n clang-format gdb)
# The fuzz targets are built with clang and libFuzzer for a short run in CI.
ORVANE_TEST_PACKAGES+=(clang libclang-rt-14-dev)
