/*
 * Works out where the tool's temporary files go and has that folder made private before handing it
 * out. A base folder is chosen once per run, then the tool's id and the folder's name are added as
 * cleaned path parts. An empty string passes a failure up at each step, and ClaimTempFolder turns
 * it into null.
 */
#include "TempFolder.h"

#include <QFile>
#include <QObject>
#include <QStandardPaths>

#include "PlayerManager.h"
#include "PrivateFolder.h"

namespace orvane::player {
namespace {

// Bytes as the system gives them: a cache folder need not be valid UTF-8.
std::string CacheBase() {
    // Set at the first call and kept, so later calls in this run get the same base.
    static const std::string base = [] {
        // The cache folder of LearnerFiles.h, not made here: MakePrivateFolder looks at what is
        // there before it makes anything inside.
        QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        if (!cache.isEmpty()) return QFile::encodeName(cache).toStdString() + "/orvane/";
        try {
            // Static, so that the session object lives until the program ends and not just until
            // this lambda returns.
            static SessionTempFolder session("orvane-player-");
            return session.Path();
        } catch (const std::exception&) {
            return std::string();
        }
    }();
    return base;
}

// Each part stays a single folder name, as slashes are replaced too: "../a b" becomes ".._a_b".
std::string SafePart(const std::string& part) {
    std::string s;
    for (char c : part) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                  c == '.' || c == '_' || c == '-';
        s += ok ? c : '_';
    }
    // These pass the character test or have nothing to test, yet as path parts they would name the
    // base itself or its parent.
    if (s.empty() || s == "." || s == "..") s = "_";
    return s;
}

}  // namespace

std::string ToolFolder(const std::string& toolId, const std::string& folderName, QString& error) {
    const std::string base = CacheBase();
    if (base.empty()) {
        error = QObject::tr("there is no folder for temporary files");
        return {};
    }
    const std::string folder = base + SafePart(toolId) + "/" + SafePart(folderName) + "/";
    const std::string why = MakePrivateFolder(folder);
    if (!why.empty()) {
        error = QFile::decodeName(QByteArray::fromStdString(why));
        return {};
    }
    return folder;
}

std::unique_ptr<TempFolderClaim> ClaimTempFolder() {
    QString error;
    const std::string folder = ToolFolder(kToolId, "Temp", error);
    if (folder.empty()) return nullptr;
    return std::make_unique<TempFolderClaim>(folder);
}

}  // namespace orvane::player
