#pragma once
// The pattern of the reference lists (legal categories, postcodes, units...): a grid over the list's
// dataset, navigation, "Créer" (Ctrl+Insert), "Modifier" (Ctrl+M), "Supprimer" (Ctrl+Delete) and
// "Fermer" (Escape); a double click creates on an empty list and modifies otherwise. The list of a
// code/label table (TListeReference) stands on the data module of that table.

#include "VueReference.h"

#include <QDialog>

#include <utility>
#include <vector>

class QAction;
class QPushButton;
class QVBoxLayout;
class TDataSet;
class TDonneesReference;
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

// The list of a code/label table over the query of its data module, which the list owns; the
// module keeps its buttons up to date after every move, cancel or write.
class TListeReference : public TFrmListeReference, public TVueListeReference {
    Q_OBJECT
public:
    // The grid, named NomGrille, shows the fields under the titles given.
    TListeReference(const QString& Nom, const QString& Titre, const QString& NomGrille, TDonneesReference* Module,
        const std::vector<std::pair<QString, QString>>& Colonnes, QWidget* parent);
    ~TListeReference() override;

    void MajBoutons() override;
    // "Modifier" and "Supprimer" only on a list that has rows.
    virtual void MajBoutonsActions();
    void MajBoutonsNavigation();

protected:
    void showEvent(QShowEvent* event) override;
    // Reads the list again when shown; a list with a search replaces it.
    virtual void Ouvrir();
    // Ouvrir as a command, then the buttons.
    void Relire();
    // Shows the entry dialog of the current row; the buttons wait for its end, so that the rows
    // it enters or reverts meanwhile do not change them.
    void Saisir(QDialog& Dialogue);
    TDonneesReference* Module;
    // The column whose "T" lets a row be deleted (SUPP_POSS); empty: every row may be.
    QString ChampSuppression;

private:
    bool suivre_ = true;
};
