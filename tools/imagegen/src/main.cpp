// imagegen ROOT [NAME...]: draws the pictures, icons and cursors of Святолист and writes them
// under ROOT (the repository). With names, only the outputs whose path contains one of them.
// A font of the drawings that is missing, or that lacks a glyph, stops it with status 1.
#include <QDir>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <exception>
#include <utility>
#include <vector>

#include "catalogue.h"
#include "formats.h"
#include "kit.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: imagegen ROOT [NAME...]\n");
        return 2;
    }
    // Without its fonts the generator would draw boxes or other faces: it stops before it
    // writes anything.
    if (const QStringList missing = imagegen::missingFonts(); !missing.isEmpty()) {
        std::fprintf(stderr, "imagegen: fonts not installed: %s\n", qPrintable(missing.join(", ")));
        return 1;
    }
    const QDir root(args.at(1));
    const QStringList only = args.mid(2);
    // Every output is drawn before the first is written, so that a failure leaves the tree
    // as it was.
    std::vector<std::pair<QString, QByteArray>> files;
    try {
        for (const auto& out : imagegen::catalogue()) {
            if (!only.isEmpty()) {
                bool wanted = false;
                for (const QString& name : only) wanted = wanted || out.path.contains(name);
                if (!wanted) continue;
            }
            files.emplace_back(root.filePath(out.path), imagegen::render(out));
        }
        for (const auto& [path, bytes] : files) imagegen::writeFile(path, bytes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "imagegen: %s\n", e.what());
        return 1;
    }
    std::printf("imagegen: %zu files written under %s\n", files.size(),
                qPrintable(root.absolutePath()));
    return 0;
}
