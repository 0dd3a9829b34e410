#pragma once
// A fixture base that lays the parking city out once for its test suite and shares the value across
// the suite's tests: the layout is the slow part, and no test changes it.

#include <memory>

#include <gtest/gtest.h>

#include "content/city/CityLayout.h"

namespace testsupport {

template <typename Base = ::testing::Test>
class SharedCity : public Base {
 protected:
  using Base::Base;
  static void SetUpTestSuite() {
    Base::SetUpTestSuite();
    layout_ = std::make_shared<const content::city::City>();
  }
  static void TearDownTestSuite() {
    layout_.reset();
    Base::TearDownTestSuite();
  }
  // The parking city of the 100 places, as its scene lays it out.
  static const content::city::City& Layout() { return *layout_; }
  // The same value in a slot of its own, for a scene built from it.
  static std::shared_ptr<content::city::CitySlot> LayoutSlot() {
    return std::make_shared<content::city::CitySlot>(layout_);
  }

 private:
  inline static std::shared_ptr<const content::city::City> layout_;
};

}  // namespace testsupport
