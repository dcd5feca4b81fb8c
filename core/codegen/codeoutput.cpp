#include "codeoutput.h"

#include "support/atomicfile.h"
#include "support/textcodec.h"

namespace tessaly {

bool writeTextLines(const QString &path, const QStringList &lines, QString *error)
{
    return writeFileAtomically(path, textFileBytes(lines), error);
}

} // namespace tessaly
