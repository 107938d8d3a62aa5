/*
 * Adds links to a rich text editor. What is pasted is scanned for them, a hint shows where one
 * leads, and a click opens it through SuivreLien, which asks LienSuivable before it calls the
 * system.
 */
#include "FEditeurMail.h"

#include "MiseEnFormeMail.h"

#include <QDesktopServices>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QTextBlock>
#include <QToolTip>
#include <QUrl>

TEditeurMail::TEditeurMail(QWidget* parent)
    : QTextEdit(parent)
{
}

bool TEditeurMail::SuivreLien(const QString& Cible)
{
    const QUrl lien(Cible.trimmed());
    return LienSuivable(lien) && QDesktopServices::openUrl(lien);
}

void TEditeurMail::insertFromMimeData(const QMimeData* source)
{
    // Taken before the insertion, which replaces the selection and moves the cursor. Pasting 20
    // characters at position 5 gives the range 5 to 25 to scan.
    const int debut = textCursor().selectionStart();
    QTextEdit::insertFromMimeData(source);
    LireLiens(*document(), debut, textCursor().position());
}

bool TEditeurMail::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* aide = static_cast<QHelpEvent*>(event);
        const QTextCharFormat format = cursorForPosition(aide->pos()).charFormat();
        const QString cible = anchorAt(aide->pos());
        const QString bulle = cible.isEmpty() ? format.toolTip() : BulleLien(format.toolTip(), cible);
        if (bulle.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(aide->globalPos(), bulle, viewport());
        // The hint is fully handled here; passing the event on would let the base class show its
        // own.
        return true;
    }
    return QTextEdit::viewportEvent(event);
}

void TEditeurMail::mouseReleaseEvent(QMouseEvent* event)
{
    QTextEdit::mouseReleaseEvent(event);
    // While writing, a click places the cursor: Ctrl and a click follow the link.
    if (event->button() == Qt::LeftButton && (isReadOnly() || event->modifiers().testFlag(Qt::ControlModifier))) {
        const QString cible = anchorAt(event->position().toPoint());
        if (!cible.isEmpty())
            SuivreLien(cible);
    }
}
