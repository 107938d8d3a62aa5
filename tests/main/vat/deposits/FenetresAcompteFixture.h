#pragma once
// The deposit windows on a company of the simplified regime, debits basis, liable to VAT since
// 2020, opened by the program's own opening with its fiscal years 2024 and 2025, a bank and a
// payment mode; the program clock on 15 December 2025. The list window is driven as the user
// drives it.

#include "OpenedCompanyFixture.h"

#include <QDate>

#include <functional>

class QWidget;

using Kind = ScriptedMessages::Kind;

struct FenetresAcompteFixture : OpenedCompanyFixture {
    void lignesDeDepart() override;
    void SetUp() override;
    void TearDown() override;

    // The CA12 return of year Annee with those lines 57 and 52.
    void ca12(int Annee, double Case57, double Case52);
    // The list window opened, the action run on it, then closed.
    void liste(const std::function<void(QWidget*)>& Action);
    // On the list window: "Préparer déclaration", the month typed and left, then Saisie on the
    // entry window, which it leaves open or closes.
    static void preparer(QWidget* Liste, const QString& Mois, const std::function<void(QWidget*)>& Saisie);
    // On the entry window: the declaration date typed, "Marquer déclarée" and "Suivant".
    static void declarer(QWidget* Saisie, const QString& Date);
    // Whether the window's control of that name is enabled; what its label or edit shows.
    static bool actif(QWidget* Fenetre, const char* Nom);
    static QString lu(QWidget* Fenetre, const char* Nom);
    // What the list's modify, payment, print and refund actions read, as "MPRB" letters or "-".
    static QString actions(QWidget* Liste);
    // A deposit of that month stored with that state and amounts, its boxes row with box 01 = Du.
    void acompte(int Id, int Mois, int Annee, const QString& Etat, double Du = 0, double Paiement = 0);
    // A deposit column of the only deposit stored.
    QVariant stocke(const char* Colonne);
};
