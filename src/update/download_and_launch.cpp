#include "update/download_and_launch.h"

#include <system_error>

#include "app/utf8.h"
#include "update/installer_file.h"
#include "update/installer_signature.h"
#include "update/private_folder.h"
#include "update/unzip.h"
#include "update/version_rules.h"

namespace quorvex {

namespace {

UpdateInstallResult Failed(UpdateFailure failure, std::string detail = {}) {
  UpdateInstallResult result;
  result.failure = failure;
  result.detail = std::move(detail);
  return result;
}

void Remove(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

}  // namespace

UpdatePackage UpdatePackageFor(const std::wstring& upgrade_url, const std::wstring& latest,
                               const std::filesystem::path& data_folder) {
  const std::wstring package_name = L"QRT-NEXO-" + latest + L".zip";
  const std::string installer_name = ToUtf8(L"QRT-NEXO-" + latest + L".run");
  UpdatePackage package;
  package.url = upgrade_url + L"//" + package_name;
  package.temp_folder = data_folder / "temp";
  package.package = package.temp_folder / ToUtf8(package_name);
  package.installer = package.temp_folder / installer_name;
  package.signature = package.temp_folder / (installer_name + ".sig");
  package.lock = package.temp_folder / "update.lock";
  return package;
}

UpdateInstallResult DownloadAndLaunch(const UpdateInstallRequest& request, ProgressPoster& progress,
                                      const InstallerLauncher& launch) {
  if (request.upgrade_url.empty()) return Failed(UpdateFailure::kNoUpgradeLocation);
  // The version becomes part of file names and of the address.
  if (!IsVersionText(request.latest_version)) {
    return Failed(UpdateFailure::kInvalidVersionDocument,
                  "the version to install is not a version number");
  }
  // Without a key nothing could ever be started, so nothing is downloaded either.
  const std::optional<PublisherKey> key = ParsePublisherKey(request.publisher_key);
  if (!key) {
    return Failed(UpdateFailure::kNoPublisherKey,
                  request.publisher_key.empty()
                      ? "config.xml gives no public_key for the upgrade location"
                      : "the public_key in config.xml is not 64 hexadecimal digits");
  }

  const UpdatePackage package =
      UpdatePackageFor(request.upgrade_url, request.latest_version, request.data_folder);
  if (const FolderCheck folder = MakePrivateFolder(package.temp_folder); !folder.ok) {
    return Failed(UpdateFailure::kFolderUnusable, folder.reason);
  }
  std::string lock_problem;
  const std::optional<FolderLock> lock = FolderLock::TryAcquire(package.lock, lock_problem);
  if (!lock) return Failed(UpdateFailure::kUpdateBusy, lock_problem);

  // Files of an earlier attempt must not be taken for this package's.
  Remove(package.package);
  Remove(package.installer);
  Remove(package.signature);

  const DownloadResult download = DownloadFile(package.url, package.package, progress, request.web);
  if (!download.Ok()) {
    Remove(package.package);
    return Failed(UpdateFailure::kDownloadFailed, download.reason);
  }
  const UnzipResult unzipped = Unzip(package.package, package.temp_folder);
  Remove(package.package);
  if (!unzipped.opened) {
    return Failed(UpdateFailure::kPackageDamaged,
                  "the downloaded file does not open as a zip archive");
  }
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::symlink_status(package.installer, error))) {
    Remove(package.signature);
    return Failed(UpdateFailure::kInstallerMissing,
                  "the package holds no " + package.installer.filename().string());
  }
  const InstallerFileCheck check = VerifyInstallerFile(package.installer, package.signature, *key);
  if (!check.authentic) {
    Remove(package.installer);
    Remove(package.signature);
    return Failed(UpdateFailure::kInstallerNotAuthentic, check.reason);
  }
  const LaunchResult started = launch(package.installer);
  if (!started.started) return Failed(UpdateFailure::kLaunchFailed, started.reason);

  UpdateInstallResult result;
  result.installer = package.installer;
  result.installer_pid = started.pid;
  return result;
}

}  // namespace quorvex
