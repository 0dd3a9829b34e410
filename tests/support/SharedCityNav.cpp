/*
 * Gives tests the city's nav mesh, kept in memory within a process and in one cache file between
 * processes. SharedCityNav fills that file when needed; FreshDataFolderWithCityNav only copies it,
 * so a mesh must have been made earlier for the copy to succeed.
 */
#include "support/SharedCityNav.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <mutex>

#include <gtest/gtest.h>

#include "content/city/CityNav.h"
#include "state/ContentNames.h"
#include "support/EngineFixture.h"

namespace testsupport {

std::filesystem::path CityNavTestCacheFile() {
  return std::filesystem::path(CURBSIDE_TEST_CACHE_DIR) / "ParkingCity.navmesh";
}

std::shared_ptr<const platform::nav::NavMesh> SharedCityNav(const content::city::City& city) {
  static std::mutex mutex;
  static std::shared_ptr<const platform::nav::NavMesh> mesh;
  const std::lock_guard lock(mutex);
  // Once a mesh is held, `city` is no longer looked at; a null result is not kept, so the next
  // call tries again.
  if (mesh) return mesh;
  const std::filesystem::path file = CityNavTestCacheFile();
  std::filesystem::create_directories(file.parent_path());
  const std::string lockPath = file.string() + ".lock";
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // The mutex orders only this process's threads; the file lock orders processes. If the lock file
  // cannot be opened, loading goes on without it.
  if (fd >= 0) ::flock(fd, LOCK_EX);
  const platform::nav::NavMeshDelivery delivery =
      content::city::LoadOrBakeCityNav(content::city::CityNavInput(city), file);
  // Closing the descriptor releases the lock, by now with the load or bake finished.
  if (fd >= 0) ::close(fd);
  for (const platform::LogLine& line : delivery.log)
    if (line.level >= spdlog::level::err) ADD_FAILURE() << line.text;
  mesh = delivery.mesh;
  return mesh;
}

platform::EngineConfig FreshDataFolderWithCityNav(const std::string& stem) {
  static int count = 0;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("curbside-" + stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
  // Process ids get reused, so an earlier run may have left a folder of this name.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::error_code ignored;
  // The error code overload keeps a missing cache file from throwing; the folder then simply
  // starts without a mesh.
  std::filesystem::copy_file(CityNavTestCacheFile(), content::city::CityNavCacheFile(dir, state::kParkingCityScene),
                             ignored);
  platform::EngineConfig config = TestEngineConfig();
  config.dataDir = dir;
  return config;
}

}  // namespace testsupport
