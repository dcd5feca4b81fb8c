#include "applicationicon.h"

namespace tessaly {

QIcon applicationIcon()
{
    QIcon icon;
    for (const int size : { 16, 22, 24, 32, 48, 64, 128, 256 }) {
        icon.addFile(QStringLiteral(":/desktop/icons/%1/tessaly.png").arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace tessaly
