#include "platform/controls/TForm.h"

#include "platform/controls/Accessibility.h"
#include "platform/controls/LegacyWindowName.h"
#include "platform/controls/WindowPlacement.h"
#include "platform/core/EventGuard.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

TForm::TForm(QWidget* owner) : QScrollArea(owner), client_(new QWidget) {
  InstallAccessibleInterfaces(); // before anything asks for the window's interface
  setWindowFlag(Qt::Window);
  // Its own direction, so that its controls keep their places under a right-to-left language.
  setLayoutDirection(Qt::LeftToRight);
  setFrameShape(QFrame::NoFrame);
  // Only the controls take the focus; the scroll area itself stays out of the tab order.
  setFocusPolicy(Qt::NoFocus);
  setBackgroundRole(QPalette::Window);
  viewport()->setBackgroundRole(QPalette::Window);
  setWidgetResizable(false);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  client_->resize(0, 0);
  setWidget(client_);
}

void TForm::InsertControl(QWidget* control) {
  control->setParent(client_);
  control->installEventFilter(this);
}

void TForm::SetOuterBounds(const QRect& outer) {
  outer_ = outer;
  move(outer.topLeft()); // a window's position is that of its frame
  FitToOuterSize();
}

void TForm::UseButtonFaceColour() {
  buttonFace_ = true;
  ApplyButtonFaceColour();
}

void TForm::ApplyButtonFaceColour() {
  QPalette colours = palette();
  for (const QPalette::ColorGroup group :
       {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    colours.setColor(group, QPalette::Window, colours.color(group, QPalette::Button));
  setPalette(colours);
}

void TForm::FitToOuterSize() {
  const QSize frame = frameGeometry().size() - geometry().size();
  resize(outer_.size() - frame);
}

void TForm::SetTabOrder(const QList<QWidget*>& controls) {
  tabOrder_.clear();
  for (QWidget* control : controls) {
    tabOrder_.append(control);
  }
  // Qt's focus chain is kept in step for whatever walks it (accessibility), but the moves
  // and the first focus go through tabOrder_: the chain also holds the scroll area's own
  // widgets, and Qt's first focus on activation follows the chain as it was at creation.
  for (qsizetype i = 1; i < controls.size(); ++i) {
    QWidget::setTabOrder(controls[i - 1], controls[i]);
  }
}

bool TForm::CanTakeFocus(const QWidget* control) const {
  return control != nullptr && control->isVisibleTo(this) && control->isEnabled() &&
         (control->focusPolicy() & Qt::TabFocus) != 0;
}

bool TForm::focusNextPrevChild(bool next) {
  return RunGuarded(
      "TForm::focusNextPrevChild",
      [&] {
        const qsizetype count = tabOrder_.size();
        const qsizetype current = tabOrder_.indexOf(focusWidget());
        if (current < 0) {
          return QScrollArea::focusNextPrevChild(next);
        }
        for (qsizetype step = 1; step < count; ++step) {
          QWidget* candidate = tabOrder_[(current + (next ? step : count - step)) % count];
          if (CanTakeFocus(candidate)) {
            // A keyboard move, so that an entry field selects its text.
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            ensureWidgetVisible(candidate);
            return true;
          }
        }
        return true;
      },
      true);
}

void TForm::UpdateScrollRange() {
  int right = 0;
  int bottom = 0;
  for (const QWidget* control : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!control->isHidden()) {
      right = std::max(right, control->x() + control->width());
      bottom = std::max(bottom, control->y() + control->height());
    }
  }
  client_->resize(right, bottom);
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
  return RunGuarded(
      "TForm::eventFilter",
      [&] {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide: UpdateScrollRange(); break;
        default: break;
        }
        return QScrollArea::eventFilter(watched, event);
      },
      false);
}

void TForm::KeepOnScreen() {
  QList<QRect> available;
  for (const QScreen* screen : QGuiApplication::screens())
    available.append(screen->availableGeometry());
  // Before the first showing the window has no frame yet: its position is the frame's.
  move(PlacedTopLeft(QRect(pos(), outer_.size()), available));
}

bool TForm::event(QEvent* event) {
  return RunGuarded(
      "TForm::event",
      [&] {
        // The show event comes before the window system maps the window, so the window appears
        // at its final place at once.
        if (event->type() == QEvent::Show && !shown_ && !outer_.isNull()) KeepOnScreen();
        const bool handled = QScrollArea::event(event);
        // The window colour set from the old palette's button colour stays when the application's
        // palette changes; the button colour it stands for has changed.
        if (event->type() == QEvent::ApplicationPaletteChange && buttonFace_)
          ApplyButtonFaceColour();
        if (event->type() == QEvent::Show && !shown_) {
          shown_ = true;
          QuietPopUpFocus(this); // the window exists by now
          // Given now, the focus is the window's when the window system activates it.
          const auto first = std::find_if(
              tabOrder_.cbegin(), tabOrder_.cend(),
              [this](const QPointer<QWidget>& control) { return CanTakeFocus(control); });
          if (focusWidget() == nullptr && first != tabOrder_.cend()) {
            (*first)->setFocus(Qt::ActiveWindowFocusReason);
          }
        }
        // The window system reports the frame with the first expose or move after showing; from
        // then on the user owns the size.
        if ((event->type() == QEvent::Show || event->type() == QEvent::Move) && !outer_.isNull() &&
            !fitted_) {
          const QSize frame = frameGeometry().size() - geometry().size();
          if (!frame.isNull()) {
            FitToOuterSize();
            fitted_ = true;
          }
        }
        // Qt has written the window system's title by now, WM_NAME in the process's locale: last
        // when the native window was made (after its WinIdChange) or the title changed. The show
        // event comes before the window is mapped, so a window manager reads the mended one.
        if (event->type() == QEvent::Show || event->type() == QEvent::WindowTitleChange)
          WriteLegacyWindowName(*this);
        return handled;
      },
      true);
}

// The keys a control leaves alone come here: QScrollArea would scroll on the arrows and Page
// Up/Down, so that typing Up in a field could carry that field out of sight; a focus move
// brings its control into view instead. A field keeps Home, End and the Copy keys for its text;
// a button has no text of its own, so there they serve the form: Home and End (also with Ctrl,
// as in a scrolled view) scroll to the left and right end, the Copy keys copy what the form
// names.
void TForm::keyPressEvent(QKeyEvent* event) {
  RunGuarded("TForm::keyPressEvent", [&] {
    event->ignore();
    if (!ButtonHasTheFocus()) return;
    if (event->matches(QKeySequence::Copy)) {
      const String text = ButtonCopyText();
      if (!text.empty()) QGuiApplication::clipboard()->setText(QString::fromStdU16String(text));
      event->accept();
      return;
    }
    const bool plain =
        (event->modifiers() & ~(Qt::ControlModifier | Qt::KeypadModifier)) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Home || event->key() == Qt::Key_End)) {
      QScrollBar* bar = horizontalScrollBar();
      bar->setValue(event->key() == Qt::Key_Home ? bar->minimum() : bar->maximum());
      event->accept();
    }
  });
}

bool TForm::ButtonHasTheFocus() const {
  return qobject_cast<const QAbstractButton*>(focusWidget()) != nullptr;
}

FieldBinding TForm::BindField(std::string_view, QWidget*) { return FieldBinding::NoSuchField; }

TNotifyEvent TForm::FindMethod(std::string_view) { return {}; }

String TForm::ButtonCopyText() const { return {}; }
