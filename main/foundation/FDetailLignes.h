#pragma once
// A read-only window over rows of detail: the grid of the given columns, the navigation under it
// and "Fermer". The windows that only show such rows build on it.

#include <QDialog>
#include <QStringList>

class QPushButton;
class TDataSet;
class TGrille;
class TNavigation;

class TFrmDetailLignes : public QDialog {
    Q_OBJECT
public:
    TFrmDetailLignes(QWidget* Parent, const QString& Nom, const QString& Titre, TDataSet& Lignes, const QString& NomGrille, const QStringList& Champs,
        const QStringList& Titres);

    TGrille* DbgLignes;
    TNavigation* Navigation;
    QPushButton* BtnFermer;
};
