/*
 * Keeps the file's titles and rows as text and rebuilds the whole item model from them, flat in
 * Charger or on two levels in Grouper. Painting is shared: the delegate leaves a node's first cell
 * without text, then drawRow writes the value across the empty cells that follow. groupee_ holds
 * the file column grouped on, or -1, and TitreClique relies on it to turn a grid column back into
 * a file column.
 */
#include "VueGroupee.h"

#include "FormatNombre.h"

#include <QHeaderView>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {

// Marks the cells of a node row. A row of the flat grid has no parent either, so the lack of a
// parent is not enough to recognise a node.
constexpr int RoleNoeud = Qt::UserRole + 1;

// A cell of a row: a silver left border; node rows keep the grid's own.
class TDelegueCellule : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* Peintre, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        const bool noeud = !Index.parent().isValid() && Index.siblingAtColumn(0).data(RoleNoeud).toBool();
        if (noeud && Index.column() == 0) {
            // The row draws the node's value over its empty cells.
            QStyleOptionViewItem fond = Option;
            // initStyleOption fills in the text, so it must be cleared afterwards; the style then
            // still paints the background and the selection.
            initStyleOption(&fond, Index);
            fond.text.clear();
            Option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &fond, Peintre, Option.widget);
            return;
        }
        QStyledItemDelegate::paint(Peintre, Option, Index);
        if (!noeud) {
            Peintre->save();
            Peintre->setPen(TVueGroupee::BordCellule);
            Peintre->drawLine(Option.rect.topLeft(), Option.rect.bottomLeft());
            Peintre->restore();
        }
    }
};

// A file's amount ("12345,67") shown as the screens show amounts, a space between thousands.
QString Affiche(const QString& Champ)
{
    // Four digits or more before the comma: "12345,67" is reformatted, while "999,50" has no
    // thousands to separate and "2024" no decimals, so both come back untouched.
    static const QRegularExpression montant(QStringLiteral("^-?\\d{4,},\\d{2}$"));
    if (!montant.match(Champ).hasMatch())
        return Champ;
    return FormatFloat(QStringLiteral("### ##0.00"), LireMontant(Champ).value_or(0)).trimmed();
}

} // namespace

TVueGroupee::TVueGroupee(const QString& Nom, QWidget* parent)
    : QTreeView(parent)
    , modele_(new QStandardItemModel(this))
{
    setObjectName(Nom);
    setModel(modele_);
    // The view does not take ownership of a delegate; the parent given here is what deletes it.
    setItemDelegate(new TDelegueCellule(this));
    setAlternatingRowColors(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPalette couleurs = palette();
    couleurs.setColor(QPalette::AlternateBase, QColor(0xF5, 0xF5, 0xF5));
    couleurs.setColor(QPalette::Base, Qt::white);
    couleurs.setColor(QPalette::Highlight, QColor(0x73, 0x73, 0x73));
    couleurs.setColor(QPalette::HighlightedText, Qt::white);
    setPalette(couleurs);
    header()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header(), &QWidget::customContextMenuRequested, this, &TVueGroupee::TitreClique);
}

void TVueGroupee::Charger(const std::vector<QStringList>& Lignes, int Colonne, int ColonneSomme)
{
    titres_ = Lignes.empty() ? QStringList() : Lignes.front();
    // Skips the title row. With no lines at all, begin() + 1 would run past the end, so an empty
    // range clears the rows instead.
    lignes_.assign(Lignes.empty() ? Lignes.end() : Lignes.begin() + 1, Lignes.end());
    if (Colonne >= 0) {
        Grouper(Colonne, ColonneSomme);
        return;
    }
    groupee_ = -1;
    // clear() drops the titles along with the rows, hence their being set again just after.
    modele_->clear();
    modele_->setHorizontalHeaderLabels(titres_);
    for (const QStringList& ligne : lignes_) {
        QList<QStandardItem*> cellules;
        for (const QString& champ : ligne)
            cellules << new QStandardItem(Affiche(champ));
        modele_->appendRow(cellules);
    }
}

void TVueGroupee::Grouper(int Colonne, int ColonneSomme)
{
    groupee_ = Colonne;
    modele_->clear();
    // The node column heads the grid; the grouped column leaves it.
    QStringList titres{QString()};
    for (int c = 0; c < titres_.size(); ++c)
        if (c != Colonne)
            titres << titres_[c];
    modele_->setHorizontalHeaderLabels(titres);
    // From a file column to its grid column: with Colonne 2, file columns 0, 1 and 3 go to 1, 2
    // and 3. The grouped column has no place of its own, so ColonneSomme must differ from it.
    const auto place = [Colonne](int c) { return c < Colonne ? c + 1 : c; };
    QList<QStandardItem*> noeud;
    double somme = 0;
    // A node joins the model with its rows, so that the view hears of it once.
    const auto fermer = [&] {
        if (noeud.isEmpty())
            return;
        if (ColonneSomme >= 0)
            noeud[place(ColonneSomme)]->setText(FormatFloat(QStringLiteral("### ##0.00"), somme).trimmed());
        // The model takes ownership of the items here; clearing the list for the next node forgets
        // the pointers without deleting anything.
        modele_->appendRow(noeud);
    };
    QString valeur;
    for (const QStringList& ligne : lignes_) {
        const QString cle = ligne.value(Colonne);
        // Nodes follow the order of the rows, without sorting: A, A, B, A gives three nodes. The
        // isEmpty test opens the first node even when its value is empty and so equals the initial
        // valeur.
        if (noeud.isEmpty() || cle != valeur) {
            fermer();
            valeur = cle;
            somme = 0;
            noeud.clear();
            for (int c = 0; c < titres.size(); ++c) {
                auto* cellule = new QStandardItem(c == 0 ? cle : QString());
                cellule->setBackground(FondNoeud);
                cellule->setForeground(Qt::white);
                cellule->setData(true, RoleNoeud);
                noeud << cellule;
            }
        }
        // The blank first cell sits under the node column and keeps the others aligned with their
        // titles.
        QList<QStandardItem*> cellules{new QStandardItem()};
        for (int c = 0; c < ligne.size(); ++c)
            if (c != Colonne)
                cellules << new QStandardItem(Affiche(ligne[c]));
        noeud.front()->appendRow(cellules);
        // Adds up the file's own text rather than the displayed one; a field that cannot be read
        // as an amount counts as zero.
        if (ColonneSomme >= 0)
            somme += LireMontant(ligne.value(ColonneSomme)).value_or(0);
    }
    // The loop closes a node when the next one starts, so the last is closed here; without rows
    // this does nothing.
    fermer();
    expandAll();
}

void TVueGroupee::drawRow(QPainter* Peintre, const QStyleOptionViewItem& Option, const QModelIndex& Index) const
{
    // The base class paints the row first, otherwise its backgrounds would cover the value.
    QTreeView::drawRow(Peintre, Option, Index);
    if (Index.parent().isValid() || !Index.siblingAtColumn(0).data(RoleNoeud).toBool())
        return;
    int fin = 1;
    // Stops at the first cell with text, normally the sum: if that is in grid column 4, the value
    // may spread over columns 0 to 3. Without one it runs to the edge of the viewport.
    while (fin < modele_->columnCount() && Index.siblingAtColumn(fin).data().toString().isEmpty())
        ++fin;
    const int gauche = columnViewportPosition(0);
    const int droite = fin < modele_->columnCount() ? columnViewportPosition(fin) : viewport()->width();
    // Starts after the indentation, clear of the branch arrow, and ends 4 pixels before the sum; a
    // narrow grid gives a zero width, not a negative one.
    const QRect zone(gauche + indentation(), Option.rect.top(), std::max(0, droite - gauche - indentation() - 4), Option.rect.height());
    Peintre->save();
    Peintre->setPen(Qt::white);
    Peintre->drawText(zone, Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(Index.siblingAtColumn(0).data().toString(), Qt::ElideRight, zone.width()));
    Peintre->restore();
}

void TVueGroupee::TitreClique(const QPoint& Position)
{
    int colonne = header()->logicalIndexAt(Position);
    if (colonne < 0)
        return;
    // Back to the file's columns: the node column first, the grouped one left out.
    if (groupee_ >= 0) {
        // The node column matches no remaining title, so there is nothing to regroup on.
        if (colonne == 0)
            return;
        // Undoes the shift made by Grouper: with groupee_ 2, grid columns 1, 2 and 3 give file
        // columns 0, 1 and 3.
        colonne -= 1;
        if (colonne >= groupee_)
            ++colonne;
    }
    if (colonne == groupee_)
        return;
    Grouper(colonne);
}
