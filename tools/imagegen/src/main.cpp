// imagegen ROOT [NAME...]: draws the pictures, icons and cursors of Святолист and writes them
// under ROOT (the repository). With names, only the outputs whose path contains one of them.
#include <QDir>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <exception>

#include "catalogue.h"
#include "formats.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: imagegen ROOT [NAME...]\n");
        return 2;
    }
    const QDir root(args.at(1));
    const QStringList only = args.mid(2);
    int written = 0;
    try {
        for (const auto& out : imagegen::catalogue()) {
            if (!only.isEmpty()) {
                bool wanted = false;
                for (const QString& name : only) wanted = wanted || out.path.contains(name);
                if (!wanted) continue;
            }
            imagegen::writeFile(root.filePath(out.path), imagegen::render(out));
            ++written;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "imagegen: %s\n", e.what());
        return 1;
    }
    std::printf("imagegen: %d files written under %s\n", written, qPrintable(root.absolutePath()));
    return 0;
}
