// SPDX-License-Identifier: GPL-3.0-or-later
#include "browserengine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QPluginLoader>

#include <utility>

QT_BEGIN_NAMESPACE
// Exported by Qt GUI; declared in its private headers only.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace tessaly {

namespace {

constexpr QLatin1StringView ModuleFile(TESSALY_ENGINE_FILE);

QStringList &firstFolders()
{
    static QStringList folders;
    return folders;
}

// The module lies beside the program in the build, and in a folder of the library folder once
// installed.
QStringList moduleFolders()
{
    const QDir program(QCoreApplication::applicationDirPath());
    return firstFolders()
        + QStringList { program.path(),
              QDir::cleanPath(program.filePath(QStringLiteral(TESSALY_ENGINE_INSTALL_FOLDER))) };
}

QOpenGLContext *shareContext = nullptr;

// The engine draws its pages in OpenGL contexts that share their resources with one made before
// it starts. The application object makes it at its start when asked to, which costs the start a
// tenth of a second (the system's OpenGL driver is loaded); made here, it is made only when a
// page is first shown.
void makeShareContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    shareContext = new QOpenGLContext;
    shareContext->create();
    qt_gl_set_global_share_context(shareContext);
    qAddPostRoutine([] {
        qt_gl_set_global_share_context(nullptr);
        delete std::exchange(shareContext, nullptr);
    });
}

BrowserEngine *loadEngine(QString *error)
{
    const QStringList folders = moduleFolders();
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(ModuleFile);
        if (!QFileInfo::exists(path))
            continue;
        makeShareContext();
        QPluginLoader loader(path);
        if (auto *engine = qobject_cast<BrowserEngine *>(loader.instance()))
            return engine;
        *error = loader.errorString();
        return nullptr;
    }
    *error = QStringLiteral("%1 is in none of these folders: %2")
                 .arg(ModuleFile, QDir::toNativeSeparators(folders.join(QStringLiteral(", "))));
    return nullptr;
}

} // namespace

BrowserEngine *browserEngine(QString *error)
{
    static BrowserEngine *engine = nullptr;
    QString reason;
    // A module that did not load is looked for again next time: it may have been installed since.
    if (!engine)
        engine = loadEngine(&reason);
    if (error)
        *error = reason;
    return engine;
}

void addBrowserEngineFolder(const QString &folder) { firstFolders().append(folder); }

} // namespace tessaly
