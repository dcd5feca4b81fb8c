// SPDX-License-Identifier: GPL-3.0-or-later
#include "browserengine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QPluginLoader>

#include <utility>

QT_BEGIN_NAMESPACE
// Exported by Qt GUI but declared only in its private headers (qopenglcontext_p.h).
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

// Qt has no public call that sets the global share context once the application object exists:
// AA_ShareOpenGLContexts makes the application create one only when set before it starts (set
// later, it only warns). This private call is the one the application makes for the attribute.
// Checked with Qt 6.4.2. Should it stop working, the engine crashes or draws nothing, and
// WindowTest.PreviewLoadsTheBrowserEngineWhenFirstShownAndPaintsThePage (gui_picker_screen_test)
// fails.
void setGlobalShareContext(QOpenGLContext *context) { qt_gl_set_global_share_context(context); }

// Why the engine cannot draw on this display; empty when it can.
QString drawingProblem;

// The engine draws its pages in OpenGL contexts that share their resources with one made before
// it starts. The application object makes it at its start when asked to, which costs the start a
// tenth of a second (the system's OpenGL driver is loaded); made here, it is made only when the
// module is first loaded. A context that could not be created is set all the same: the module
// warns when it finds none, and still answers for its version.
void makeShareContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    shareContext = new QOpenGLContext;
    if (!shareContext->create())
        drawingProblem
            = QStringLiteral("The display offers no OpenGL, which the engine draws with.");
    setGlobalShareContext(shareContext);
    qAddPostRoutine([] {
        setGlobalShareContext(nullptr);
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

BrowserEngine *browserEngineModule(QString *error)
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

BrowserEngine *browserEngine(QString *error)
{
    BrowserEngine *engine = browserEngineModule(error);
    if (!engine || drawingProblem.isEmpty())
        return engine;
    if (error)
        *error = drawingProblem;
    return nullptr;
}

void addBrowserEngineFolder(const QString &folder) { firstFolders().append(folder); }

} // namespace tessaly
