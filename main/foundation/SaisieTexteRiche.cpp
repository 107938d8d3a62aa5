/*
 * Adds links, embedded pictures, extra keys and a context menu to a QTextEdit. ToucheTexteRiche
 * and SuivreLien are given the editor's events and return true when they have used one up, false
 * when the editor must still handle it. Links, whether typed or entered in the dialog, take their
 * look from FormatLien, and SortirDuLien then restores plain typing. The link's target lives in
 * the character format, which is where the tooltip and the click find it again.
 */
#include "SaisieTexteRiche.h"

#include "Messages.h"
#include "MiseEnPageTexteRiche.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHelpEvent>
#include <QImage>
#include <QImageReader>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>
#include <QUrl>

#include <memory>

// A full stop is not among these keys: it would end an address at its first dot.
bool TermineUnMot(int Touche)
{
    return Touche == Qt::Key_Return || Touche == Qt::Key_Enter || Touche == Qt::Key_Tab || Touche == Qt::Key_Space || Touche == Qt::Key_Comma
        || Touche == Qt::Key_Semicolon;
}

namespace {

// Underline and colour are stored in the characters beside the anchor, so whatever is set here has
// to be undone in SortirDuLien as well.
QTextCharFormat FormatLien(const QString& Cible)
{
    QTextCharFormat format;
    format.setAnchor(true);
    format.setAnchorHref(Cible);
    format.setFontUnderline(true);
    format.setForeground(QColor(Qt::blue));
    return format;
}

// What is typed after a link is plain text again.
void SortirDuLien(QTextEdit& Editeur)
{
    QTextCharFormat suite = Editeur.textCursor().charFormat();
    suite.setAnchor(false);
    suite.setAnchorHref(QString());
    suite.setFontUnderline(false);
    suite.clearForeground();
    Editeur.setCurrentCharFormat(suite);
}

void SaisirLienHypertexte(QTextEdit& Editeur)
{
    bool ok = false;
    // The dialog starts from the target at the cursor, so the same command changes an existing
    // link. Cancelling or leaving the address empty changes nothing.
    const QString adresse = QInputDialog::getText(&Editeur, QStringLiteral("Lien Hypertexte"), QStringLiteral("Adresse du lien :"), QLineEdit::Normal,
        Editeur.textCursor().charFormat().anchorHref(), &ok);
    if (!ok || adresse.isEmpty())
        return;
    QTextCursor curseur = Editeur.textCursor();
    // With no selection the address itself becomes the text: the cursor stands after it once
    // inserted, and moving back by its length with the anchor kept selects exactly that text. A
    // selection keeps its wording and only gains the target.
    if (!curseur.hasSelection()) {
        curseur.insertText(adresse);
        curseur.setPosition(curseur.position() - adresse.size(), QTextCursor::KeepAnchor);
    }
    curseur.mergeCharFormat(FormatLien(adresse));
    // The typing goes on after the link, which a format set on a selection would undo.
    curseur.setPosition(curseur.selectionEnd());
    Editeur.setTextCursor(curseur);
    SortirDuLien(Editeur);
}

// Over a selection, the targets of its links; elsewhere the target of the link under the mouse.
QString CiblesSous(const QTextEdit& Editeur, const QPoint& Position)
{
    const QTextCursor selection = Editeur.textCursor();
    const int ici = Editeur.cursorForPosition(Position).position();
    if (!selection.hasSelection() || ici < selection.selectionStart() || ici > selection.selectionEnd())
        return Editeur.anchorAt(Position);
    QStringList cibles;
    QTextCursor c(Editeur.document());
    // A cursor's charFormat describes the character before it, hence the start at one past the
    // selection's beginning: a selection from 4 to 7 is read at positions 5, 6 and 7, which covers
    // characters 4, 5 and 6.
    for (int p = selection.selectionStart() + 1; p <= selection.selectionEnd(); ++p) {
        c.setPosition(p);
        const QString cible = c.charFormat().anchorHref();
        // Each character of a link repeats its target, so a target already listed is skipped.
        if (!cible.isEmpty() && !cibles.contains(cible))
            cibles << cible;
    }
    return cibles.join(QStringLiteral("; "));
}

} // namespace

bool ToucheTexteRiche(QTextEdit& Editeur, QEvent* Evenement)
{
    if (Evenement->type() != QEvent::KeyPress && Evenement->type() != QEvent::ShortcutOverride)
        return false;
    auto* touche = static_cast<QKeyEvent*>(Evenement);
    const bool entree = touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter;
    // Redo on Ctrl+Y too, which Qt gives only on some systems.
    const bool refaire = touche->key() == Qt::Key_Y && touche->modifiers() == Qt::ControlModifier;
    // Enter on the numeric keypad carries KeypadModifier, which is masked out so that Alt with
    // either Enter key matches; a further modifier such as Ctrl does not.
    const bool proprietes = entree && (touche->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
    if (refaire || proprietes) {
        // Ours before any shortcut of the window.
        touche->accept();
        // One keystroke can arrive first as ShortcutOverride and then as KeyPress. Both are
        // consumed, but acting on the first too would redo twice.
        if (Evenement->type() == QEvent::KeyPress) {
            if (refaire)
                Editeur.redo();
            else
                ProprietesObjet(Editeur);
        }
        return true;
    }
    // The word is examined before the editor receives the key, while the cursor still touches its
    // end. Returning false afterwards lets the separator be typed, in the plain format when a link
    // was just made.
    if (Evenement->type() == QEvent::KeyPress && TermineUnMot(touche->key()))
        LierAdresseTapee(Editeur);
    return false;
}

void LierAdresseTapee(QTextEdit& Editeur)
{
    // The word just typed, back to the blank before it.
    const QTextCursor curseur = Editeur.textCursor();
    // Text that is already a link keeps its target, even if its wording looks like another
    // address.
    if (curseur.charFormat().isAnchor())
        return;
    const QString debut = curseur.block().text().left(curseur.positionInBlock());
    const qsizetype blanc = debut.lastIndexOf(QRegularExpression(QStringLiteral("\\s")));
    const QString mot = debut.mid(blanc + 1);
    static const QRegularExpression adresse(QStringLiteral("^(https?://|www\\.)\\S+$"), QRegularExpression::CaseInsensitiveOption);
    if (!adresse.match(mot).hasMatch())
        return;
    QTextCursor lien = curseur;
    lien.setPosition(curseur.position() - mot.size(), QTextCursor::KeepAnchor);
    lien.mergeCharFormat(FormatLien(mot.startsWith(QLatin1String("www."), Qt::CaseInsensitive) ? QStringLiteral("http://") + mot : mot));
    SortirDuLien(Editeur);
}

// Positions are taken as viewport coordinates, which anchorAt and cursorForPosition expect, so the
// events must be those of the editor's viewport.
bool SuivreLien(QTextEdit& Editeur, QEvent* Evenement)
{
    if (Evenement->type() == QEvent::ToolTip) {
        const auto* aide = static_cast<QHelpEvent*>(Evenement);
        const QString cible = CiblesSous(Editeur, aide->pos());
        if (cible.isEmpty())
            return false;
        QToolTip::showText(aide->globalPos(), cible, &Editeur);
        return true;
    }
    // The release is not consumed: the editor still needs it to finish its own mouse handling.
    if (Evenement->type() == QEvent::MouseButtonRelease) {
        const QString cible = Editeur.anchorAt(static_cast<QMouseEvent*>(Evenement)->position().toPoint());
        if (!cible.isEmpty())
            QDesktopServices::openUrl(QUrl(cible));
    }
    return false;
}

void DonnerMenuTexteRiche(QTextEdit& Editeur, const std::vector<std::pair<QString, QAbstractButton*>>& Commandes)
{
    Editeur.setContextMenuPolicy(Qt::CustomContextMenu);
    // The list is copied into the connection but the buttons are held by pointer, so they must
    // live as long as the editor can ask for its menu.
    QObject::connect(&Editeur, &QTextEdit::customContextMenuRequested, &Editeur, [&Editeur, Commandes](const QPoint& Position) {
        // The caller owns the standard menu. It is rebuilt at each request, so every command shows
        // its button's enabled state of that moment, and it is destroyed once exec returns.
        std::unique_ptr<QMenu> menu(Editeur.createStandardContextMenu(Position));
        menu->addSeparator();
        for (const auto& [libelle, bouton] : Commandes)
            menu->addAction(libelle, bouton, &QAbstractButton::click)->setEnabled(bouton->isEnabled());
        menu->addAction(QStringLiteral("Lien Hypertexte"), &Editeur, [&Editeur] { SaisirLienHypertexte(Editeur); });
        menu->addSeparator();
        AjouterMiseEnPage(*menu, Editeur);
        menu->exec(Editeur.viewport()->mapToGlobal(Position));
    });
}

void InsererImageChoisie(QTextEdit& Editeur)
{
    QFileDialog choix(&Editeur, QStringLiteral("Sélection l'image à insérer"), QDir::homePath(),
        QStringLiteral("PNG (*.png);;JPEG (*.jpeg);;JPG (*.jpg);;BMP (*.bmp)"));
    choix.setObjectName(QStringLiteral("DlgImage"));
    choix.setFileMode(QFileDialog::ExistingFile);
    choix.setLabelText(QFileDialog::Accept, QStringLiteral("Ajouter"));
    if (choix.exec() != QDialog::Accepted || choix.selectedFiles().isEmpty())
        return;
    QFile fichier(choix.selectedFiles().constFirst());
    QByteArray octets;
    // A file that cannot be opened leaves the bytes empty; the reader then yields a null image,
    // and the same message covers both failures.
    if (fichier.open(QIODevice::ReadOnly))
        octets = fichier.readAll();
    QBuffer lecture;
    lecture.setData(octets);
    QImageReader lecteur(&lecture);
    // The format is detected from the bytes, not from the file's extension, and is asked before
    // read moves through the buffer.
    const QByteArray genre = lecteur.format();
    const QImage image = lecteur.read();
    if (image.isNull()) {
        MessageDlgErreur(QStringLiteral("Le fichier \"%1\" ne peut pas être lu comme une image").arg(QDir::toNativeSeparators(fichier.fileName())));
        return;
    }
    // The picture travels in its own bytes: the stored comment no longer needs the file.
    const QString nom = QStringLiteral("data:image/%1;base64,%2").arg(QString::fromLatin1(genre), QString::fromLatin1(octets.toBase64()));
    // The resource and the inserted image must bear the same name, since the document finds the
    // picture by it; for a PNG it begins with "data:image/png;base64,".
    Editeur.document()->addResource(QTextDocument::ImageResource, QUrl(nom), image);
    Editeur.textCursor().insertImage(nom);
}
