#pragma once
// The base of the add-on's selection lists, 837×508, captioned "Sélection": "VALIDER" and
// "ANNULER" (Ctrl+A) in the side menu, the query QrSelect (its SQL and connection set by the
// derived screen) shown in the grid DbgListe through DsSelect, and the four navigation buttons.
// "VALIDER", Enter on the grid and a double click close with OK on a current row ("VALIDER" on an
// empty list closes cancelled); "ANNULER" and Escape close cancelled.

#include "CadreComplement.h"
#include "NavigationListe.h"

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

    // Opens QrSelect and shows those fields under those titles (every visible field when empty).
    void OuvrirSelection(const QStringList& Champs = {}, const QStringList& Titres = {});

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
