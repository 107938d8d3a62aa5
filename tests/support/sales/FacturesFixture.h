#pragma once
// The opened company of the sales documents: its one fiscal year of 2026, made current by the
// opening, the clock of the rules at a fixed day, the sales data module as MdFactures, and
// stand-ins of the screens that a test plugs into it.

#include "ImpressionQt.h"
#include "MFactures.h"
#include "OpenedCompanyFixture.h"
#include "VuesEnregistrees.h"

#include <QDate>
#include <QStringList>

#include <cmath>
#include <memory>
#include <vector>

class QWidget;

struct Factures : OpenedCompanyFixture {
    static inline const QDate Jour = QDate(2026, 3, 10);
    // Amounts are compared in cents.
    static long long cents(double v) { return std::llround(v * 100); }

    // The fiscal year of 2026, the default one.
    void lignesDeDepart() override;
    void SetUp() override;
    void TearDown() override;

    // The company is liable to VAT from that day (a null date: not liable).
    void assujetti(const QDate& Depuis);
    // An article with its tariffs, each a price excluding and one including VAT, a VAT code and
    // whether it is the default.
    struct TTarifArticle {
        double PrixHT = 0, PrixTTC = 0;
        const char* CodeTVA = "03";
        bool Defaut = false;
        bool MontantAZero = false;
    };
    void article(const QString& Code, const QString& Type, std::initializer_list<TTarifArticle> Tarifs, const ParametresSql& Colonnes = {});
    // A stored document of that kind and its lines (each its quantity, price excluding VAT, price
    // including VAT, VAT code and its own discount), with an options row when Options is given.
    struct TLigneStockee {
        double Quantite = 1, PrixHT = 0, PrixTTC = 0;
        const char* CodeTVA = "03";
        const char* TypeRemise = "A";
        double Remise = 0;
        const char* TypeArt = "Services";
    };
    void document(const QString& Num, const QString& Type, const std::vector<TLigneStockee>& Lignes, const ParametresSql& Entete = {},
        const ParametresSql& Options = {});

    // Opens the documents of the kind of the current fiscal year, as the list does.
    void ouvrirListe(const QString& Type);
    // Opens one document as the list does when it opens it: header, options, stored lines and
    // interventions, and the working sets filled from them.
    void ouvrirDocument(const QString& Num, const QString& Type);
    // A new document of the kind, in insert on the header.
    void nouveauDocument(const QString& Type);
    // Appends one working line and posts it through the line rules.
    void ajouterLigne(double Quantite, double Prix, const char* CodeTVA = "03", const QString& TypeArt = QStringLiteral("Services"));

    // The numbering prefixes of invoices, quotes, orders and contracts ("FA-AAAA-" and so on),
    // quotes valid for 30 days.
    void prefixes();
    // The validation date dialog, confirmed on that day.
    static void dateValidation(const QDate& Date);
    // On the entry screen of a new document: the customer the picker offers first, then one line
    // of 2 × 12,50 "Réglage" typed in the line dialog, as the user types it.
    static void clientEtLigne(QWidget* Saisie);
    // A customer of the file: its row, its head office at the address given (its postcode and
    // town) and its billing address, separate when Facturation is set.
    void client(const QString& Code, const QString& Nom, const ParametresSql& Colonnes = {}, bool Facturation = false);
    // The columns of a row with the values of Autres in place of theirs, and the other columns of Autres.
    static void remplacer(ParametresSql& Colonnes, const ParametresSql& Autres);
    // The balance of an article's stock as the article pickers read it.
    static double stockArticle(const QString& Code);
    // Every row of a query, its columns as text joined by spaces, "-" for a null.
    QStringList lignes(const QString& Select, const ParametresSql& Parametres = {});
    // The accounting lines of a document by account: debit, credit and VAT base in cents.
    QStringList parCompte(const QString& Num);
    // A validated sale not posted yet: service 100.00 at 20 %, goods 50.00 at 5.5 % and shipping
    // 10.00 at 20 %, due a month later, each with its sales and VAT accounts.
    void venteMixte(const QString& Num, const QString& Type = QStringLiteral("FA"));
    void comptes(const QString& Num, const QString& Type, int Ligne, const char* TypeArt, const char* Compte, const char* CompteTVA);
    // A sales data module made anew, as a list opened again makes it, with no screen.
    void nouveauModule();
    // The numbers 1 to Nombre of a series of that prefix, as its numbering writes them, joined by
    // spaces.
    static QString serie(const char* Prefixe, int Nombre);

    std::unique_ptr<TMdFactures> md;
    SaisieEnregistree saisie;
    LigneEnregistree ligne;
    ListeEnregistree liste;
    OptionsEnregistrees options;
    ContactEnregistre contact;
};
