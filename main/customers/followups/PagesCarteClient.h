#pragma once
// The follow-ups ("Suivi / Assistance") and note ("Notes") pages of the customer card, on the card's
// customer module: the follow-ups are written one by one as they are entered, the note with the
// customer.

#include "PageCarteClient.h"

class QCheckBox;
class QLabel;
class TDateSaisie;
class TEditeurMentions;
class TFieldBinder;
class TMdClient;
class TSDataSource;

class TPageSuivisClient : public TPageListeCarte {
public:
    TPageSuivisClient(QWidget* Carte, TMdClient& Module);

    void Creer();
    void Modifier();
    void Supprimer();

private:
    void Saisir(int Creation);

    TMdClient& md_;
};

class TPageNoteClient : public TPageCarteClient {
public:
    TPageNoteClient(QWidget* Carte, TMdClient& Module);

    QLabel *EdDateCreation, *EdDateModif;
    TDateSaisie* EdDateEcheance;
    QCheckBox* cbxRappel;
    TEditeurMentions* rve;
    QPushButton* BtnImprimer;

    // The customer's note opened, or a new one made for it, which is written only once typed.
    void Activer() override;
    // A note made by viewing and left untouched is dropped; a changed note gets its modification
    // date.
    void AvantEnregistrement() override;
    void BtnImprimerClick();

private:
    void Rappel(bool Actif);
    // What is typed, into the note row.
    bool Recopier();

    TMdClient& md_;
    TSDataSource* source_;
    TFieldBinder* liaison_;
};
