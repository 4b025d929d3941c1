#include "inspector/desktop/DesktopForm.h"
#include <gtest/gtest.h>
TEST(DesktopService, Placeholder) { EXPECT_EQ(TIDEDesktopService::ActualToRelative(960, 1920), 5000); }
