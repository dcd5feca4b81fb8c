// SPDX-License-Identifier: GPL-3.0-or-later
#include "testenvironment.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    const tessaly::TestHome home;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
