/*
 * Passes when InstallUiComponents runs to its end without an exception.
 */
#include <gtest/gtest.h>

#include "ui/ui_components.h"

TEST(UiComponents, Install) { orvik::ui::InstallUiComponents(); }
