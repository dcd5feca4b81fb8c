// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTemporaryDir>

namespace tessaly {

// Gives the test process a home and XDG folders of its own, so that test processes that CTest
// runs side by side never share (or wipe) each other's user folders.
class TestHome final
{
public:
    TestHome();

private:
    QTemporaryDir m_home;
};

} // namespace tessaly
