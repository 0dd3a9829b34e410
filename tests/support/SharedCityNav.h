#pragma once
// The parking city's nav mesh for tests, made once per test process: loaded from the build tree's
// cache (CURBSIDE_TEST_CACHE_DIR), or baked and written there when that is missing or stale. Test
// processes that start together take turns on a lock beside the cache, so only the first bakes.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/nav/NavMesh.h"

namespace content::city {
class City;
}

namespace testsupport {

// The cache file the tests share.
std::filesystem::path CityNavTestCacheFile();
std::shared_ptr<const platform::nav::NavMesh> SharedCityNav(const content::city::City& city);
// The test engine's settings with a data folder of its own (emptied; named after `stem`, the process
// and a count), the city's nav mesh already in it, as a first start would leave it once baked.
platform::EngineConfig FreshDataFolderWithCityNav(const std::string& stem);

}  // namespace testsupport
