#pragma once
// The pattern of the reference lists (legal categories, postcodes, units...): a grid over the list's
// dataset, navigation, "Créer" (Ctrl+Insert), "Modifier" (Ctrl+M), "Supprimer" (Ctrl+Delete) and
// "Fermer" (Escape); a double click creates on an empty list and modifies otherwise.

#include <QDialog>

class QAction;
class QPushButton;
class QVBoxLayout;
class TDataSet;
class TGrille;
class TNavigation;

class TFrmListeReference : public QDialog {
    Q_OBJECT
public:
    // The grid shows the columns under the titles given.
    TFrmListeReference(
        const QString& Nom, const QString& Titre, TDataSet* DataSet, const QStringList& Colonnes, const QStringList& Titres, QWidget* parent);

    TGrille* DbgListe;
    TNavigation* Navigation;
    QPushButton* BtnCreer;
    QPushButton* BtnModifier;
    QPushButton* BtnSupprimer;
    QPushButton* BtnFermer;
    QAction* ActCreer;
    QAction* ActModifier;
    QAction* ActSupprimer;

protected:
    virtual void Creer() = 0;
    virtual void Modifier() = 0;
    virtual void Supprimer() = 0;
    // The controls the list puts above its grid.
    QVBoxLayout* Entete;
    TDataSet* ListeDataSet() const { return dataSet_; }

private:
    void Lancer(void (TFrmListeReference::*Commande)());

    TDataSet* dataSet_;
};
