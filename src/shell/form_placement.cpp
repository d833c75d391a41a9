#include "shell/form_placement.h"

#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <algorithm>
#include <limits>

#include "report/messages.h"
#include "shell/safe_save.h"

namespace svyatolist {
namespace {

// A placement file is a few hundred bytes; one larger than this is not the program's.
constexpr std::size_t kMaxIniBytes = std::size_t{1} << 20;

// How long after a restore a frame that appears late still corrects the window's size.
constexpr qint64 kFrameWaitMs = 3000;

std::int64_t DistanceSquared(const QRect& area, const QPoint& p) {
    const std::int64_t dx = p.x() < area.left()    ? area.left() - p.x()
                            : p.x() > area.right() ? p.x() - area.right()
                                                   : 0;
    const std::int64_t dy = p.y() < area.top()      ? area.top() - p.y()
                            : p.y() > area.bottom() ? p.y() - area.bottom()
                                                    : 0;
    return dx * dx + dy * dy;
}

std::string NativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

[[noreturn]] void ThrowUnableToWrite(const QString& path) {
    throw Error(FormatMessage(messages::kUnableToWrite, path.toStdString()));
}

}  // namespace

QRect PlaceOnScreens(const QRect& outer, const QList<QRect>& screens,
                     const QList<QRect>& availableAreas) {
    for (const QRect& screen : screens) {
        if (screen.intersects(outer)) return outer;
    }
    if (availableAreas.isEmpty()) return outer;
    const QRect* nearest = &availableAreas.front();
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    for (const QRect& area : availableAreas) {
        const std::int64_t d = DistanceSquared(area, outer.center());
        if (d < best) {
            best = d;
            nearest = &area;
        }
    }
    const QRect& area = *nearest;
    const int x = outer.width() >= area.width()
                      ? area.left()
                      : std::clamp(outer.left(), area.left(), area.right() - outer.width() + 1);
    const int y = outer.height() >= area.height()
                      ? area.top()
                      : std::clamp(outer.top(), area.top(), area.bottom() - outer.height() + 1);
    return QRect(QPoint(x, y), outer.size());
}

TFormPlacement::TFormPlacement(QWidget* form, QString iniFilePath, QString section, QObject* parent)
    : QObject(parent),
      form_(form),
      iniFilePath_(std::move(iniFilePath)),
      section_(std::move(section)) {
    if (form_) form_->installEventFilter(this);
    framePoll_.setInterval(50);
    connect(&framePoll_, &QTimer::timeout, this, [this] {
        TrackNormalRect();
        if (!pendingOuter_.isValid() || pendingSince_.elapsed() >= kFrameWaitMs) {
            pendingOuter_ = QRect();
            framePoll_.stop();
        }
    });
}

TFormPlacement::~TFormPlacement() {
    if (form_) form_->removeEventFilter(this);
}

QString TFormPlacement::DefaultIniPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/svyatolist/svyatolist.ini");
}

QMargins TFormPlacement::FrameMargins() const {
    if (!form_) return {};
    const QRect frame = form_->frameGeometry();
    const QRect client = form_->geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                    frame.right() - client.right(), frame.bottom() - client.bottom());
}

void TFormPlacement::setMinTrackSize(QSize outer) {
    minOuter_ = outer;
    if (const QMargins m = FrameMargins(); !m.isNull()) lastMargins_ = m;
    ApplyMinSize();
}

void TFormPlacement::ApplyMinSize() {
    if (!form_ || !minOuter_.isValid()) return;
    const QMargins m = lastMargins_;
    form_->setMinimumSize(std::max(0, minOuter_.width() - m.left() - m.right()),
                          std::max(0, minOuter_.height() - m.top() - m.bottom()));
}

void TFormPlacement::ApplyOuterRect(const QRect& outer) {
    const QMargins m = lastMargins_;
    form_->move(outer.topLeft());
    form_->resize(std::max(0, outer.width() - m.left() - m.right()),
                  std::max(0, outer.height() - m.top() - m.bottom()));
}

void TFormPlacement::TrackNormalRect() {
    if (!form_) return;
    const QMargins m = FrameMargins();
    if (form_->isVisible() && !m.isNull() && m != lastMargins_) {
        lastMargins_ = m;
        ApplyMinSize();
        // A restore made before the frame was known sized the client as the whole window.
        if (pendingOuter_.isValid() && pendingSince_.elapsed() < kFrameWaitMs &&
            (form_->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) == 0) {
            const QRect outer = pendingOuter_;
            pendingOuter_ = QRect();
            ApplyOuterRect(outer);
        }
    }
    if (form_->isVisible() && (form_->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized |
                                                       Qt::WindowFullScreen)) == 0) {
        normalOuter_ = form_->frameGeometry();
    }
}

bool TFormPlacement::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form_) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::WindowStateChange:
                TrackNormalRect();
                break;
            default:
                break;
        }
    }
    return QObject::eventFilter(watched, event);
}

WindowPlacement TFormPlacement::CurrentPlacement() const {
    WindowPlacement p = kept_;
    if (!form_) return p;
    const Qt::WindowStates state = form_->windowState();
    const bool minimized = (state & Qt::WindowMinimized) != 0;
    const bool maximized = (state & Qt::WindowMaximized) != 0;
    p.showCmd = minimized ? kShowMinimized : maximized ? kShowMaximized : kShowNormal;
    p.flags =
        (kept_.flags & ~kRestoreToMaximized) | (minimized && maximized ? kRestoreToMaximized : 0);
    QRect outer;
    if (pendingOuter_.isValid() && pendingSince_.elapsed() < kFrameWaitMs) {
        outer = pendingOuter_;  // restored, the frame not known yet
    } else if (!minimized && !maximized && form_->isVisible()) {
        outer = form_->frameGeometry();
    } else if (normalOuter_.isValid()) {
        outer = normalOuter_;
    } else {
        outer = QRect(form_->pos(), form_->size().grownBy(lastMargins_));
    }
    p.left = outer.left();
    p.top = outer.top();
    p.right = outer.left() + outer.width();
    p.bottom = outer.top() + outer.height();
    return p;
}

void TFormPlacement::RestoreFormPlacement() {
    if (!form_) return;
    saved_ = false;
    if (const QMargins m = FrameMargins(); !m.isNull()) lastMargins_ = m;
    ApplyMinSize();
    // Only a regular file of a sound size is read: anything else gives the defaults.
    const FileRead file = ReadRegularFile(NativePath(iniFilePath_), kMaxIniBytes);
    const ProfileFile profile = ProfileFile::Parse(file.bytes);
    pendingOuter_ = QRect();
    const WindowPlacement current = CurrentPlacement();
    const RestoredPlacement restored = ReadPlacement(profile, section_.toStdString(), current);
    kept_.flags = restored.placement.flags;
    kept_.minX = restored.placement.minX;
    kept_.minY = restored.placement.minY;
    kept_.maxX = restored.placement.maxX;
    kept_.maxY = restored.placement.maxY;

    const Qt::WindowStates special = Qt::WindowMinimized | Qt::WindowMaximized;
    const WindowPlacement& p = restored.placement;
    // The same rectangle as now changes nothing (and before the window has its frame, the
    // current outer rectangle is only the client's).
    const bool sameRect = p.left == current.left && p.top == current.top &&
                          p.right == current.right && p.bottom == current.bottom;
    if (restored.applyRect && !sameRect) {
        QRect outer(p.left, p.top, p.right - p.left, std::max(0, p.bottom - p.top));
        QList<QRect> screens;
        QList<QRect> areas;
        for (const QScreen* screen : QGuiApplication::screens()) {
            screens.push_back(screen->geometry());
            areas.push_back(screen->availableGeometry());
        }
        outer = PlaceOnScreens(outer, screens, areas);
        if (form_->windowState() & special) form_->setWindowState(form_->windowState() & ~special);
        ApplyOuterRect(outer);
        normalOuter_ = outer;
        if (lastMargins_.isNull()) {
            // Sized without knowing the frame: corrected once the frame appears.
            pendingOuter_ = outer;
            pendingSince_.start();
            framePoll_.start();
        }
    }
    switch (restored.state) {
        case ShowState::Minimized:
            form_->setWindowState((form_->windowState() & ~special) | Qt::WindowMinimized);
            break;
        case ShowState::Maximized:
            form_->setWindowState((form_->windowState() & ~special) | Qt::WindowMaximized);
            break;
        case ShowState::Normal:
            form_->setWindowState(form_->windowState() & ~special);
            break;
    }
}

void TFormPlacement::SaveFormPlacement() {
    // A failed save counts too: the destruction does not try again and report a second time.
    saved_ = true;
    const std::string path = NativePath(iniFilePath_);
    // The rest of the file is kept; a file that cannot be read whole is not replaced. What is
    // not a regular file is left to the safe save (a device: nothing written; else refused).
    const FileRead existing = ReadRegularFile(path, kMaxIniBytes);
    if (existing.outcome == ReadOutcome::TooLarge || existing.outcome == ReadOutcome::Failed) {
        ThrowUnableToWrite(iniFilePath_);
    }
    ProfileFile profile = ProfileFile::Parse(existing.bytes);
    WritePlacement(profile, section_.toStdString(), CurrentPlacement());
    if (SaveFileAtomically(path, profile.Text()) == SaveOutcome::Failed) {
        ThrowUnableToWrite(iniFilePath_);
    }
}

void TFormPlacement::FormDestroyed() {
    if (!saved_) SaveFormPlacement();
}

}  // namespace svyatolist
