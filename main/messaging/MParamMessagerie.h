#pragma once
// The mail account of the business as the row of PARAM_MAIL (account type 0, the user's own mail
// program, or 1 to 5, the presets of the built-in client), its presets, its checks before it is
// written, and its copy into the account object of accounts.dat. The passwords are protected in
// the row and clear in the fields the dialog edits (MotDePasseSmtp, MotDePassePop3).

#include "Query.h"
#include "UpdateSQL.h"

#include <QString>

#include <optional>

class TclMailAccounts;

// The provider hosts of the presets are settings of the installation ("Installation/SmtpGmail",
// "Installation/Pop3Gmail" and so on), defaults below.
struct TPresetMessagerie {
    int Id;
    QString HoteSmtp, HotePop3;
    bool Authentification;
    int PortSmtp, PortPop3;
    bool TlsSmtp, TlsPop3;
};
// The preset of the company's address: the first of "gmail", "yahoo", "laposte" and "live" it
// holds, letter case aside; type 5 without host otherwise.
TPresetMessagerie PresetPourAdresse(const QString& Adresse);

// A check that failed: its page ("Général", "Serveurs", "Avancé") and the control to focus.
struct TRefusCompte {
    QString Page;
    QString Controle;
};

class TMdParamMessagerie {
public:
    TMdParamMessagerie();

    TQuery TblParamMessagerie;
    TUpdateSQL UpdParamMessagerie;
    QString MotDePasseSmtp, MotDePassePop3;

    // The row in edit, or a new one filled from the company's preset.
    void Ouvrir();
    // Type 0: every value emptied or reset.
    void ViderCompte();
    // The checks of a built-in account, in order, each with its message; nothing for type 0.
    std::optional<TRefusCompte> Verifier();
    // Posts the row and writes it in one transaction; an error rolls back and is passed on.
    void Enregistrer();
    void Annuler();
    QString Texte(const char* Colonne);
    void Ecrire(const char* Colonne, const QVariant& Valeur);
    bool Drapeau(const char* Colonne);
};

// The account object from the screen's values; type 0 leaves it without name (not configured).
void CopierVersCompte(TMdParamMessagerie& Module, TclMailAccounts& Compte);
