// A kit on the scripted backend whose script failures fail the test.
#pragma once

#include <gtest/gtest.h>

#include "platform/window/kit.h"
#include "platform/window/scripted_backend.h"

namespace dz::window {

class KitTest : public ::testing::Test {
 protected:
  KitTest() {
    script.on_failure([](const std::string& message) { ADD_FAILURE() << message; });
    kit.errors().set_exit([this](int code) { exit_codes.push_back(code); });
  }

  ScriptedBackend script;
  Kit kit{script};
  std::vector<int> exit_codes;
};

}  // namespace dz::window
