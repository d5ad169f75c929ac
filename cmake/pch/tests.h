// The test framework, precompiled after common.h for the test programs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
