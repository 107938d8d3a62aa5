/*
 * Fills an editor's menu with table and paragraph commands, and opens the settings of the object
 * under the caret. The commands share one pattern: take a copy of the editor's cursor, read the
 * current format, show a small modal dialog if values are needed, then write the changed format
 * back. Cancelling leaves the document untouched. Menu actions hold a reference to the editor and
 * read its cursor when triggered, so they act on the selection of that moment. Changes to a cursor
 * copy reach the document at once, but the visible caret moves only through setTextCursor.
 */
#include "MiseEnPageTexteRiche.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A small dialog of labelled settings, "OK" and "Annuler".
class TDlgReglages : public QDialog {
public:
    // Builds the frame with an empty form above the buttons. Callers add their fields with Nombre
    // and Choix before exec, and read them afterwards while the dialog is still alive, since it
    // owns the widgets.
    TDlgReglages(QWidget* Parent, const QString& Nom, const QString& Titre)
        : QDialog(Parent)
        , champs_(new QFormLayout)
    {
        setObjectName(Nom);
        setWindowTitle(Titre);
        auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        boutons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
        boutons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
        connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto* colonne = new QVBoxLayout(this);
        colonne->addLayout(champs_);
        colonne->addWidget(boutons);
    }
    QSpinBox* Nombre(const char* Nom, const QString& Libelle, int Min, int Max, int Valeur)
    {
        auto* s = new QSpinBox(this);
        s->setObjectName(QString::fromLatin1(Nom));
        // The range must come before the value: a new spin box stops at 99, so a width of 640 set
        // first would be cut to 99. A value outside the range is brought to the nearest bound.
        s->setRange(Min, Max);
        s->setValue(Valeur);
        champs_->addRow(Libelle, s);
        return s;
    }
    // Valeurs are shown in the order given, so the index chosen can be used directly in the
    // caller's own list. Indice is the entry selected at opening.
    QComboBox* Choix(const char* Nom, const QString& Libelle, const QStringList& Valeurs, int Indice)
    {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(Nom));
        c->addItems(Valeurs);
        c->setCurrentIndex(Indice);
        champs_->addRow(Libelle, c);
        return c;
    }

private:
    // Belongs to the dialog's column layout once the constructor has added it there; the rows
    // added later therefore appear above the buttons.
    QFormLayout* champs_;
};

void InsererTableau(QTextEdit& Editeur)
{
    TDlgReglages dlg(&Editeur, QStringLiteral("DlgInsererTableau"), QStringLiteral("Insérer un tableau"));
    QSpinBox* lignes = dlg.Nombre("Lignes", QStringLiteral("Nombre de lignes :"), 1, 100, 2);
    QSpinBox* colonnes = dlg.Nombre("Colonnes", QStringLiteral("Nombre de colonnes :"), 1, 30, 2);
    if (dlg.exec() != QDialog::Accepted)
        return;
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setCellPadding(2);
    format.setCellSpacing(0);
    // The typing goes on in the first cell.
    QTextCursor curseur = Editeur.textCursor();
    // insertTable moves this copy of the cursor into the first cell; the editor's own caret
    // follows only when the copy is handed back.
    curseur.insertTable(lignes->value(), colonnes->value(), format);
    Editeur.setTextCursor(curseur);
}

void ProprietesTableau(QTextEdit& Editeur, QTextTable& Tableau)
{
    // Starting from the table's present format keeps what the dialog does not show, such as column
    // widths, when the whole format is set again.
    QTextTableFormat format = Tableau.format();
    TDlgReglages dlg(&Editeur, QStringLiteral("DlgProprietesTableau"), QStringLiteral("Propriétés du tableau"));
    QSpinBox* bordure = dlg.Nombre("Bordure", QStringLiteral("Bordure :"), 0, 20, int(format.border()));
    QSpinBox* marge = dlg.Nombre("Marge", QStringLiteral("Marge des cellules :"), 0, 50, int(format.cellPadding()));
    if (dlg.exec() != QDialog::Accepted)
        return;
    format.setBorder(bordure->value());
    format.setCellPadding(marge->value());
    Tableau.setFormat(format);
}

// The picture selected by Image, of that format.
void TailleImage(QTextEdit& Editeur, QTextCursor Image, QTextImageFormat format)
{
    // The picture's natural size, looked up in the document under the name the format carries,
    // serves when the format sets no size of its own.
    const QImage image = Editeur.document()->resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
    TDlgReglages dlg(&Editeur, QStringLiteral("DlgTailleImage"), QStringLiteral("Taille de l'image"));
    // An unset width reads as 0, so a 640-pixel picture with no explicit width opens at 640. If
    // the resource gives no image, its width is 0 and the field shows its minimum, 1.
    QSpinBox* largeur = dlg.Nombre("Largeur", QStringLiteral("Largeur :"), 1, 5000, format.width() > 0 ? int(format.width()) : image.width());
    QSpinBox* hauteur = dlg.Nombre("Hauteur", QStringLiteral("Hauteur :"), 1, 5000, format.height() > 0 ? int(format.height()) : image.height());
    if (dlg.exec() != QDialog::Accepted)
        return;
    format.setWidth(largeur->value());
    format.setHeight(hauteur->value());
    // Image must still select the picture's character, as the format is applied to the selection.
    // The name kept in format is what ties that character to its picture.
    Image.setCharFormat(format);
}

// Edits a copy of the caret block's format, so the properties absent from the dialog, such as the
// indent level, are carried over when it is written back.
void ReglerParagraphe(QTextEdit& Editeur)
{
    QTextCursor curseur = Editeur.textCursor();
    QTextBlockFormat format = curseur.blockFormat();
    const QList<std::pair<QString, Qt::Alignment>> alignements = {{QStringLiteral("À gauche"), Qt::AlignLeft},
        {QStringLiteral("Centré"), Qt::AlignHCenter}, {QStringLiteral("À droite"), Qt::AlignRight}, {QStringLiteral("Justifié"), Qt::AlignJustify}};
    QStringList noms;
    // Stays 0, left, when no entry matches the block's alignment.
    int actuel = 0;
    for (const auto& [nom, alignement] : alignements) {
        // Alignments are bit flags, hence the mask. The size of noms before the append is this
        // entry's index: for a centred block, one name is already in, so actuel becomes 1.
        if (format.alignment() & alignement)
            actuel = int(noms.size());
        noms << nom;
    }
    TDlgReglages dlg(&Editeur, QStringLiteral("DlgParagraphe"), QStringLiteral("Paragraphe"));
    QComboBox* alignement = dlg.Choix("Alignement", QStringLiteral("Alignement :"), noms, actuel);
    QSpinBox* avant = dlg.Nombre("EspaceAvant", QStringLiteral("Espace avant :"), 0, 200, int(format.topMargin()));
    QSpinBox* apres = dlg.Nombre("EspaceApres", QStringLiteral("Espace après :"), 0, 200, int(format.bottomMargin()));
    QSpinBox* retrait = dlg.Nombre("RetraitPremiereLigne", QStringLiteral("Retrait de première ligne :"), -200, 200, int(format.textIndent()));
    if (dlg.exec() != QDialog::Accepted)
        return;
    // The combo box was filled in the order of alignements, so its index leads straight back to
    // the flag; reordering one without the other would apply the wrong alignment.
    format.setAlignment(alignements.at(alignement->currentIndex()).second);
    format.setTopMargin(avant->value());
    format.setBottomMargin(apres->value());
    format.setTextIndent(retrait->value());
    curseur.setBlockFormat(format);
}

// Pas is a number of indent levels, negative to move back towards the margin.
void ChangerRetrait(QTextEdit& Editeur, int Pas)
{
    QTextCursor curseur = Editeur.textCursor();
    QTextBlockFormat format = curseur.blockFormat();
    // Level 0 is the floor: 0 with a step of -1 stays at 0, and 2 becomes 1.
    format.setIndent(std::max(0, format.indent() + Pas));
    curseur.setBlockFormat(format);
}

// Works as a toggle: a block already in a decimal list leaves it, while a block outside any list,
// or in a list of another style, starts a new decimal one.
void Numeroter(QTextEdit& Editeur)
{
    QTextCursor curseur = Editeur.textCursor();
    if (QTextList* liste = curseur.currentList(); liste && liste->format().style() == QTextListFormat::ListDecimal) {
        liste->remove(curseur.block());
        // Read after the removal, because leaving the list changes the block's format: the list's
        // indent is passed on to the block, and is cleared here so that the text returns to the
        // margin.
        QTextBlockFormat bloc = curseur.blockFormat();
        bloc.setIndent(0);
        curseur.setBlockFormat(bloc);
        return;
    }
    curseur.createList(QTextListFormat::ListDecimal);
}

void CouleurFond(QTextEdit& Editeur)
{
    const QColor couleur
        = QColorDialog::getColor(Editeur.textCursor().charFormat().background().color(), &Editeur, QStringLiteral("Couleur de fond"));
    // A cancelled colour dialog returns an invalid colour.
    if (!couleur.isValid())
        return;
    // Only the background is set in this fresh format, so merging it leaves the font, weight and
    // text colour as they were.
    QTextCharFormat format;
    format.setBackground(couleur);
    Editeur.mergeCurrentCharFormat(format);
}

// The cell of the cursor, or the top-left cell of the cells selected, and how many are selected.
struct CellulesChoisies {
    QTextTable* tableau = nullptr;
    int ligne = 0, colonne = 0, lignes = 1, colonnes = 1;
};

// A null tableau means the cursor is outside any table; the other fields then keep their defaults
// and must not be used.
CellulesChoisies Cellules(const QTextCursor& Curseur)
{
    CellulesChoisies c;
    c.tableau = Curseur.currentTable();
    if (c.tableau == nullptr)
        return c;
    // True when the selection spans several cells. Text selected inside a single cell is not such
    // a case and falls through to the cell lookup, with counts of 1.
    if (Curseur.hasComplexSelection()) {
        Curseur.selectedTableCells(&c.ligne, &c.lignes, &c.colonne, &c.colonnes);
        return c;
    }
    const QTextTableCell cellule = c.tableau->cellAt(Curseur);
    c.ligne = cellule.row();
    c.colonne = cellule.column();
    return c;
}

// After a removal the cursor stays in the table, in the cell that took the place of its own.
void RevenirDans(QTextEdit& Editeur, QTextTable& Tableau, int Ligne, int Colonne)
{
    // Clamping covers the removal of the last row or column: with three rows, removing row 2
    // leaves two, so the caret goes to row min(2, 1) = 1.
    Editeur.setTextCursor(Tableau.cellAt(std::min(Ligne, Tableau.rows() - 1), std::min(Colonne, Tableau.columns() - 1)).firstCursorPosition());
}

void AjouterTableau(QMenu& Menu, QTextEdit& Editeur)
{
    QMenu* tableau = Menu.addMenu(QStringLiteral("Tableau"));
    tableau->addAction(QStringLiteral("Insérer un tableau..."), &Editeur, [&Editeur] { InsererTableau(Editeur); });
    // Read once while the menu is built, only to grey out the table commands when the caret is
    // outside a table.
    const CellulesChoisies choix = Cellules(Editeur.textCursor());
    const auto commande = [&Editeur, tableau, &choix](const QString& Libelle, auto Changer) {
        // The action looks the cells up again when triggered and must not capture choix, a local
        // that is gone by then. Changer is copied into the action for the same reason.
        QAction* a = tableau->addAction(Libelle, &Editeur, [&Editeur, Changer] {
            const CellulesChoisies c = Cellules(Editeur.textCursor());
            if (c.tableau)
                Changer(Editeur, c);
        });
        a->setEnabled(choix.tableau != nullptr);
    };
    // Rows are inserted before the given index, so this one lands just below the selection: rows 1
    // and 2 selected give index 3. An index equal to the row count appends.
    commande(QStringLiteral("Insérer une ligne"), [](QTextEdit&, const CellulesChoisies& c) { c.tableau->insertRows(c.ligne + c.lignes, 1); });
    commande(QStringLiteral("Supprimer la ligne"), [](QTextEdit& e, const CellulesChoisies& c) {
        // Removing every row removes the table itself, so this is worked out beforehand and the
        // table is not used afterwards in that case.
        const bool toutes = c.lignes >= c.tableau->rows();
        c.tableau->removeRows(c.ligne, c.lignes);
        if (!toutes)
            RevenirDans(e, *c.tableau, c.ligne, c.colonne);
    });
    commande(
        QStringLiteral("Insérer une colonne"), [](QTextEdit&, const CellulesChoisies& c) { c.tableau->insertColumns(c.colonne + c.colonnes, 1); });
    commande(QStringLiteral("Supprimer la colonne"), [](QTextEdit& e, const CellulesChoisies& c) {
        const bool toutes = c.colonnes >= c.tableau->columns();
        c.tableau->removeColumns(c.colonne, c.colonnes);
        if (!toutes)
            RevenirDans(e, *c.tableau, c.ligne, c.colonne);
    });
    // Takes the cursor itself, since the merge works on its cell selection; with a single cell
    // there is nothing to merge.
    commande(QStringLiteral("Fusionner les cellules"), [](QTextEdit& e, const CellulesChoisies& c) { c.tableau->mergeCells(e.textCursor()); });
    commande(QStringLiteral("Scinder la cellule"), [](QTextEdit&, const CellulesChoisies& c) {
        const QTextTableCell cellule = c.tableau->cellAt(c.ligne, c.colonne);
        // Spans of 1 by 1 undo a merge completely: a cell covering two rows and two columns
        // becomes four. A cell that spans nothing is left as it is.
        c.tableau->splitCell(cellule.row(), cellule.column(), 1, 1);
    });
    commande(QStringLiteral("Propriétés du tableau..."), [](QTextEdit& e, const CellulesChoisies& c) { ProprietesTableau(e, *c.tableau); });
}

} // namespace

void AjouterMiseEnPage(QMenu& Menu, QTextEdit& Editeur)
{
    AjouterTableau(Menu, Editeur);
    Menu.addAction(QStringLiteral("Ligne horizontale"), &Editeur, [&Editeur] { Editeur.textCursor().insertHtml(QStringLiteral("<hr />")); });
    Menu.addAction(QStringLiteral("Couleur de fond..."), &Editeur, [&Editeur] { CouleurFond(Editeur); });
    Menu.addAction(QStringLiteral("Augmenter le retrait"), &Editeur, [&Editeur] { ChangerRetrait(Editeur, 1); });
    Menu.addAction(QStringLiteral("Diminuer le retrait"), &Editeur, [&Editeur] { ChangerRetrait(Editeur, -1); });
    Menu.addAction(QStringLiteral("Numérotation"), &Editeur, [&Editeur] { Numeroter(Editeur); });
    Menu.addAction(QStringLiteral("Paragraphe..."), &Editeur, [&Editeur] { ReglerParagraphe(Editeur); });
}

// The table is tested first, so a picture inside a table cell opens the table's properties.
void ProprietesObjet(QTextEdit& Editeur)
{
    const QTextCursor curseur = Editeur.textCursor();
    if (QTextTable* tableau = curseur.currentTable()) {
        ProprietesTableau(Editeur, *tableau);
        return;
    }
    // The picture selected, or the one just before the cursor.
    QTextCursor image = curseur;
    // At the very start of the document the move fails, the selection stays empty and the test
    // below rejects it.
    if (!image.hasSelection())
        image.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    // A cursor's charFormat describes the character before its position. Placing a second cursor
    // at the selection's end reads the picture's format even when the selection was made
    // backwards.
    QTextCursor dedans = image;
    dedans.setPosition(image.selectionEnd());
    // Other embedded objects use the same replacement character, so the format has to confirm that
    // it is a picture.
    if (image.selectedText() == QString(QChar::ObjectReplacementCharacter) && dedans.charFormat().isImageFormat())
        TailleImage(Editeur, image, dedans.charFormat().toImageFormat());
}
