#pragma once
// The grid of the detailed reports: the rows of a semicolon file under its title row, grouped on
// one column under a node row per run of equal values (the node carries the value and, when
// asked, the sum of the amount column of its rows), each node opened or closed by itself or all
// at once. A right click on a title regroups on that column, without sums.

#include <QStandardItemModel>
#include <QStringList>
#include <QTreeView>

#include <vector>

class TVueGroupee : public QTreeView {
    Q_OBJECT
public:
    explicit TVueGroupee(const QString& Nom, QWidget* parent = nullptr);

    // The title row and the rows, as the file holds them; grouped on no column yet, or at once
    // on Colonne as Grouper groups them.
    void Charger(const std::vector<QStringList>& Lignes, int Colonne = -1, int ColonneSomme = -1);
    // The rows grouped on that column of the file: it leaves the columns and heads the nodes;
    // ColonneSomme (a column of the file, -1 for none) is summed into each node with two
    // decimals. The nodes come out open.
    void Grouper(int Colonne, int ColonneSomme = -1);
    int ColonneGroupee() const { return groupee_; }

    void DeplierTout() { expandAll(); }
    void ReplierTout() { collapseAll(); }

    QStandardItemModel* Modele() const { return modele_; }

    // The node rows' colours.
    static inline const QColor FondNoeud = QColor(0x80, 0x80, 0x80);
    static inline const QColor BordCellule = QColor(0xC0, 0xC0, 0xC0);

protected:
    // A node's value runs over the empty cells of its row, up to its sum: the node column stays
    // narrow and every column of the rows stays in view.
    void drawRow(QPainter* Peintre, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;

private:
    void TitreClique(const QPoint& Position);

    QStandardItemModel* modele_;
    QStringList titres_;
    std::vector<QStringList> lignes_;
    int groupee_ = -1;
};
