#pragma once
// The grid of a list: one row per record, row selection, the current row following the
// dataset's cursor both ways. A click moves the cursor only while the dataset is browsed, so a
// row being entered is never posted by a click elsewhere. No column is narrower than its heading
// and its values need: it keeps the width its screen gave it and grows where they need more, or
// takes the widths of DimensionnerColonnes.

#include <QList>
#include <QTableView>

#include <vector>

class QAbstractItemModel;
class QModelIndex;
class TDataSet;

// The columns of a table view held inside its viewport, so the user reads every column without
// scrolling sideways; it refits them as the view is shown, resized or reloaded, and as rows
// scroll into view. No column is narrower than its heading and the values of the rows in view:
// it keeps the width its screen gave it and grows where they need more, or takes the widths of
// Dimensionner. Where the widths would pass the viewport's edge, they narrow in proportion down
// to what their heading and values need; where these alone pass it, the widest columns are cut,
// down to their heading, and a value cut shows whole in its tooltip.
class TAjustementColonnes : public QObject {
    Q_OBJECT
public:
    explicit TAjustementColonnes(QTableView& Vue);

    // Refits on each reset of the model.
    void Suivre(QAbstractItemModel* Modele);
    // See TGrille::DimensionnerColonnes.
    void Dimensionner(const QList<int>& Largeurs);
    void Ajuster();

    // Whether the view's cell is too narrow for its value: the value then shows whole in the
    // cell's tooltip, whatever the window's help bubbles.
    static bool ValeurCoupee(const QAbstractItemView& Vue, const QModelIndex& Cellule);

protected:
    bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
    QTableView& vue_;
    bool dimensionnee_ = false;
    QList<int> largeurs_;
    std::vector<int> atteintes_;
    // The most each column's heading and values have needed, for given widths.
    std::vector<int> besoins_;
    // The width each column would take without the viewport's edge, and the one set: a width
    // still as set was narrowed here, not by the screen.
    std::vector<int> voulues_;
    std::vector<int> posees_;
};

class TGrille : public QTableView {
    Q_OBJECT
public:
    TGrille(const QString& Nom, TDataSet* DataSet, QAbstractItemModel* Modele, QWidget* parent);

    // Selects the dataset's current row.
    void SuivreDataSet();

    // The width of a column sized to its heading and its values.
    static constexpr int AuContenu = -1;
    // How many rows a column's values are measured on: from the top row in view, a little more
    // than the grid shows at once, so that a long list opens and filters as fast as a short one
    // (a value is read from its dataset for each measure), and again as the list scrolls.
    static constexpr int LignesMesurees = 30;

    // The columns' widths in the model's order, held through every reload of the rows: pixels,
    // 0 for a hidden column, or AuContenu; the columns past the list (all of them without one)
    // are sized to their content. No column is narrower than its heading and the values of the
    // rows in view, so a width grows where the font needs more; and none narrows again when a
    // reload has shorter values, so the columns stay put while a search is typed. The last
    // column keeps its width instead of filling the grid. Where the widths would pass the grid's
    // right edge, they narrow in proportion down to what their heading and values need; where
    // these alone pass it, the widest columns are cut, down to their heading, and a value cut
    // shows whole in its tooltip.
    void DimensionnerColonnes(const QList<int>& Largeurs = {});

Q_SIGNALS:
    // A double click where no row is: on an empty list, or below its last row.
    void DoubleClicHorsLignes();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    TDataSet* dataSet_;
    TAjustementColonnes* const colonnes_;
};
