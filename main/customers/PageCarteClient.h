#pragma once
// A page of the customer card that another folder builds (contacts, history, follow-ups, note): it
// edits the card's customer module in place, is told each time it becomes the page shown, and
// before the card writes the customer.

#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>

class QPushButton;
class TDataSet;
class TGrille;
class TNavigation;

class TPageCarteClient : public QWidget {
public:
    using QWidget::QWidget;

    virtual void Activer() { }
    virtual void AvantEnregistrement() { }
};

// A page listing rows of the customer: the grid, the three buttons of the rows and the navigation;
// a double click creates on an empty list and modifies otherwise. "Modifier" and "Supprimer" only
// on a list that has rows.
class TPageListeCarte : public TPageCarteClient {
public:
    // The commands of the three buttons, in their order: create, modify, delete.
    using TCommandes = std::array<std::function<void()>, 3>;

    TPageListeCarte(QWidget* Carte, const QString& Nom, const QString& NomGrille, TDataSet& DataSet, const QStringList& Colonnes,
        const QStringList& Titres, const QStringList& Boutons, TCommandes Commandes);

    TGrille* Grille;
    TNavigation* Navigation;
    QPushButton *BtnCreer, *BtnModifier, *BtnSupprimer;

    void Activer() override;
    // The buttons and the navigation, after each change of the list.
    void MajBoutons();

private:
    void Lancer(int Commande);

    TDataSet& dataSet_;
    const TCommandes commandes_;
};
