#pragma once
// The base of the add-on's selection lists, 837×508, captioned "Sélection": "VALIDER" and
// "ANNULER" (Ctrl+A) in the side menu, the query QrSelect (its SQL and connection set by the
// derived screen) shown in the grid DbgListe through DsSelect, and the four navigation buttons.
// "VALIDER", Enter on the grid and a double click close with OK on the grid's current row, made
// the query's current record ("VALIDER" on an empty list closes cancelled); "ANNULER" and Escape
// close cancelled.

#include "CadreComplement.h"
#include "NavigationListe.h"

class DataSetModel;
class QVBoxLayout;
class TDataSource;
class TQuery;

class TFrmSelection_Aide : public TCadreComplement {
    Q_OBJECT
public:
    explicit TFrmSelection_Aide(QWidget* parent = nullptr);

    QAction* const ActValider;
    QAction* const ActAnnuler;
    TQuery* const QrSelect;
    TDataSource* const DsSelect;
    TDBAdvGrid* const DbgListe;
    const BoutonsNavigation Navigation;
    // The column of Contenu: the grid, then the navigation buttons; a derived list inserts its
    // search fields above the grid.
    QVBoxLayout* const Disposition;

    // Opens QrSelect and shows those fields under those titles (every visible field when empty).
    void OuvrirSelection(const QStringList& Champs = {}, const QStringList& Titres = {});

protected:
    // Binds the grid and the buttons to QrSelect once, opened or not, through Modele when given;
    // a list that reopens its query at each search binds it so.
    void LierSelection(const QStringList& Champs, const QStringList& Titres, DataSetModel* Modele = nullptr);
    // "VALIDER": the grid's current row becomes the query's record, then OK; cancelled on an
    // empty list.
    void Valider();
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool lie_ = false;
};
