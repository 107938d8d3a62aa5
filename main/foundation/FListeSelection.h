#pragma once
// The base of the small pickers: a read-only grid over a query in its own order, the four moving
// buttons, "Valider" (also a double click or Enter on the grid) and "Annuler" (also Escape).

#include "Field.h"

#include <QDialog>

#include <vector>

class QPushButton;
class QVBoxLayout;
class TGrille;
class TNavigation;
class TSQuery;

struct TColonneListe {
    QString Champ;
    QString Titre;
    int Largeur;
    TFieldType Type = ftString;
    int Taille = 0;
    TFieldKind Genre = fkData;
    bool Drapeau = false; // a "T"/"F" flag, ticked
};

class TFrmListeSelection : public QDialog {
    Q_OBJECT
public:
    // Affichage, when given, shows the query's columns in its own way (owned by the window).
    TFrmListeSelection(const QString& Nom, const QString& Titre, const QString& Sql, const std::vector<TColonneListe>& Colonnes,
        QWidget* parent = nullptr, QIdentityProxyModel* Affichage = nullptr);

    TSQuery* QrSelect;
    TGrille* DbgExercice;
    TNavigation* Navigation;
    QPushButton *BtnFirst, *BtnPrec, *BtnSuiv, *BtnLast;
    QPushButton *BtnValider, *BtnAnnuler;
    // The window's column: the grid, then the row of buttons; a picker inserts its search boxes
    // above the grid or its totals under it.
    QVBoxLayout* Disposition;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* Objet, QEvent* Event) override;
};
