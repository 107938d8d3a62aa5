// The PDF of a VAT-liable invoice through its entry-order PDF member and through its grouped PDF
// member, and of a credit note through its VAT PDF member: the member made, its passes until the
// page total holds, and the file written. Menuiserie Dupont, liable to VAT since 01/01/2020, invoices Durand SARL on 15/03/2024:
// FA-2024-00001 of 2 × 60.00 excluding VAT at 20 % (one page), and FA-2024-00002 of 200 such
// lines; it credits Durand SARL on 05/03/2024 with AV-2024-00001, one line of 100.00 at 20 %
// refunded twice (30.00 + 6.00 and 10.00 + 2.00), and AV-2024-00002 of 200 lines. Grouped by goods
// and services: FA-2024-00003 of goods 2 × 50.00 and 1 × 34.50 and services 10 × 110.00, and
// FA-2024-00004 of 200 lines, one goods line in four. The working set
// is filled before each run, untimed. Cold: a new connection before each run; warm: the connection as it stands. On a
// database made from the scripts in a HOME of its own (BENCH_HOME when set, where the database
// and the PDF files then stay), offscreen. The same 200 lines also go the entry screen's road.
// A deposit invoice AC-2024-00001 of 1 000.00 on FA-2024-00001, 300.00 settled: the two
// preparations of its preview and its PDF export.
#include "FEFactureAE2_PDF_TVA.h"
#include "CatalogueVente.h"
#include "FEFactures_AC_PDF_TVA.h"
#include "FEFactures_AC_TVA.h"
#include "FEFacturesAE3_PDF_TVA.h"
#include "FEFacturesAV_PDF_TVA.h"
#include "FacturesBench.h"
#include "Geometrie.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "MiseEnPageVente.h"
#include "ModeleDocument.h"
#include "OutilsDonnees.h"
#include "PassesEdition.h"
#include "Polices.h"
#include "Releve.h"
#include "TotauxDocument.h"
#include "UClassesPDF.h"
#include "UClassesParam.h"
#include "UOuvertureDossier.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <benchmark/benchmark.h>

#include <memory>
#include <tuple>
#include <vector>

using donnees::S;

namespace {

using Colonnes = std::vector<std::pair<QString, QVariant>>;

constexpr int LignesLongue = 200;

TFacturesBench* banc = nullptr;

void Inserer(const QString& Table, const Colonnes& Valeurs)
{
    QStringList noms, marques;
    for (const auto& [nom, valeur] : Valeurs) {
        noms << nom;
        marques << QLatin1Char(':') + nom;
    }
    banc->Base().ExecSQL(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(Table, noms.join(QStringLiteral(", ")), marques.join(QStringLiteral(", "))), Valeurs);
}

struct TLigneBanc {
    double PrixHT, Quantite;
    const char* TypeArt;
};

void Document(const QString& Numero, const QString& Type, const std::vector<TLigneBanc>& Lignes)
{
    const QDate date = Type == QLatin1String("AV") ? QDate(2024, 3, 5) : QDate(2024, 3, 15);
    Inserer(S("FACTDEV"),
        {{S("DF_NUM"), Numero}, {S("DF_TYPE"), Type}, {S("ID_EXERCICE"), 1}, {S("DF_DATE"), QDateTime(date, QTime())},
            {S("DF_DATE_ECHEANCE"), QDateTime(QDate(2024, 4, 14), QTime())}, {S("CLI_CODE"), S("CL00001")}, {S("CLI_RAISOC"), S("Durand SARL")},
            {S("COD_CIV"), S("SARL")}, {S("CIVILITE"), 0}, {S("CLI_ADR1"), S("1 rue du Siège")}, {S("CLI_CP"), S("69001")},
            {S("CLI_VILLE"), S("LYON")}, {S("CLI_PAYS"), S("France")}, {S("DF_TYPE_PAIEMENT"), S("Chèque")},
            {S("ENTITE_RAISOC"), S("Menuiserie Dupont")}, {S("DF_TYPE_REMISE"), S("A")}, {S("DF_REMISE"), 0.0}, {S("MNT_REMISE"), 0.0},
            {S("DF_VALIDE"), S("F")}, {S("DF_REGLEE"), S("F")}, {S("DF_ANNULEE"), S("F")}, {S("FACTURER_TTC"), S("F")}, {S("DF_DEBOURS"), S("F")},
            {S("AVOIR_DEVIS"), S("T")}, {S("ACPT_DV_FORC"), S("F")}, {S("NUM_ADHERENT"), 0}});
    int n = 0;
    for (const auto& [PrixHT, Quantite, TypeArt] : Lignes) {
        ++n;
        Inserer(S("LIGNE_DF"),
            {{S("DF_NUM"), Numero}, {S("DF_TYPE"), Type}, {S("DF_LIG"), n}, {S("DF_NB_LIG"), n}, {S("ID_EXERCICE"), 1},
                {S("ART_DESIGNATION"), S("Ligne %1").arg(n)}, {S("TYPE_ART"), S(TypeArt)}, {S("ART_QTE"), Quantite}, {S("ART_PU_HT"), PrixHT},
                {S("ART_PU"), PrixHT * 1.2}, {S("DF_MNT_LIG_HT"), Quantite * PrixHT}, {S("DF_MNT_LIG"), Quantite * PrixHT * 1.2},
                {S("DF_TYPE_REMISE"), S("A")}, {S("DF_REMISE"), 0.0}, {S("DF_TYPE_TVA"), S("03")}, {S("MNT_EP"), 0.0}, {S("MNT_A_ZERO"), S("F")},
                {S("SERV_PERS"), S("F")}});
    }
}

void Facture(const QString& Numero, int Lignes, const QString& Type = S("FA"), double PrixHT = 60, double Quantite = 2)
{
    Document(Numero, Type, std::vector<TLigneBanc>(Lignes, TLigneBanc{PrixHT, Quantite, "Services"}));
}

bool Preparer(TFacturesBench& f)
{
    if (!f.Ouvrir())
        return false;
    Inserer(S("ENTREPRISE"),
        {{S("ENT_RAISOC"), S("Menuiserie Dupont")}, {S("ENT_ADR1"), S("12 rue des Artisans")}, {S("ENT_CP"), S("69003")}, {S("ENT_VILLE"), S("LYON")},
            {S("ENT_TEL"), S("0478000000")}, {S("ENT_SIRET"), S("73282932000074")}, {S("ENT_NAF"), S("1623Z")}, {S("NUM_TVA"), S("FR44732829320")},
            {S("NUM_RCS"), S("Lyon B 732 829 320")}, {S("ENT_RCS"), S("T")}, {S("ENT_RM"), S("F")}, {S("ASSUJETTI_TVA"), S("T")},
            {S("DATE_ASSUJETTI_TVA"), QDateTime(QDate(2020, 1, 1), QTime())}, {S("ACTIVITE"), 3}});
    Inserer(S("PARAM_GENE_APPLI"), {{S("ID"), 1}, {S("NL_TX_PEN"), 11.0}});
    Inserer(S("PARAM_EDT"),
        {{S("ID"), 1}, {S("IMP_DATEEDITION"), S("T")}, {S("IMP_ENT"), S("T")}, {S("LOGO_ENTREPRISE"), S("T")}, {S("BLOCK_ADRESSE"), S("T")},
            {S("PRE_IMPRIME"), S("F")}});
    // The fiscal year of the invoices.
    f.Base().ExecSQL(
        S("UPDATE EXERCICES SET DT_DEB_EX = :D, DT_FIN_EX = :F WHERE ID = 1"), {{S("D"), QDate(2024, 1, 1)}, {S("F"), QDate(2024, 12, 31)}});
    Inserer(S("CLIENT"),
        {{S("CLI_CODE"), S("CL00001")}, {S("CLI_RAISOC"), S("Durand SARL")}, {S("COD_CIV"), S("SARL")}, {S("CIVILITE"), 0}, {S("CLI_REMISE"), 0.0},
            {S("CLI_ADR_FACT"), 0}, {S("NUM_TVA_INTRA"), S("FR12345678901")}});
    Inserer(S("CLI_ADR_SIEGE"),
        {{S("CLI_CODE"), S("CL00001")}, {S("CLI_ADR1"), S("1 rue du Siège")}, {S("CLI_CP"), S("69001")}, {S("CLI_VILLE"), S("LYON")},
            {S("CLI_PAYS"), S("France")}});
    Facture(S("FA-2024-00001"), 1);
    Facture(S("FA-2024-00002"), LignesLongue);
    Facture(S("AV-2024-00001"), 1, S("AV"), 100, 1);
    Facture(S("AV-2024-00002"), LignesLongue, S("AV"), 100, 1);
    Document(S("FA-2024-00003"), S("FA"), {{110, 10, "Services"}, {50, 2, "Biens"}, {34.5, 1, "Biens"}});
    std::vector<TLigneBanc> melange;
    for (int n = 0; n < LignesLongue; ++n)
        melange.push_back(n % 4 == 0 ? TLigneBanc{50, 2, "Biens"} : TLigneBanc{60, 2, "Services"});
    Document(S("FA-2024-00004"), S("FA"), melange);
    Inserer(S("FACTACT"),
        {{S("ID_EXERCICE"), 1}, {S("DF_NUM"), S("AC-2024-00001")}, {S("DF_FACT_ASS"), S("FA-2024-00001")}, {S("CLI_CODE"), S("CL00001")},
            {S("DF_DATE_ACT"), QDateTime(QDate(2024, 3, 20), QTime())}, {S("DF_MONTANT"), 1000.0}, {S("DF_MONTANT_HT"), 833.33},
            {S("DF_MONTANT_TVA"), 166.67}, {S("DF_MONTANT_SOUMIS_TVA"), 1000.0}, {S("DF_MONTANT_NON_SOUMIS_TVA"), 0.0}, {S("DF_TYPE_TVA"), S("03")},
            {S("DF_MODE_PAIEMENT"), S("Chèque")}, {S("DF_REGLEE"), S("F")}, {S("DF_VALIDE"), S("T")}, {S("DF_ANNULEE"), S("F")},
            {S("CREATION"), S("A")}, {S("CIVILITE"), 0}, {S("CLI_ADR_FACT"), 0}, {S("CLI_ADR1"), S("1 rue du Siège")}, {S("CLI_CP"), S("69001")},
            {S("CLI_VILLE"), S("LYON")}, {S("ENTITE_RAISOC"), S("Menuiserie Dupont")}});
    Inserer(S("RECETTE"),
        {{S("ID_EXERCICE"), 1}, {S("ID"), 1}, {S("ORDER_ID"), 1}, {S("TYPE_DF"), S("AC")}, {S("DF_NUM"), S("AC-2024-00001")},
            {S("RC_CLI_CODE"), S("CL00001")}, {S("RC_MONTANT"), 300.0}});
    for (const auto& [facture, montant, tva] : {std::tuple{"FA-2024-00001", 30.0, 6.0}, std::tuple{"FA-2024-00002", 10.0, 2.0}})
        Inserer(S("CLI_AVOIR"),
            {{S("CLI_CODE"), S("CL00001")}, {S("DF_NUM"), S(facture)}, {S("DF_AVOIR"), S("AV-2024-00001")}, {S("MNT_AVOIR"), 120.0},
                {S("MNT_REMBOURSE"), montant}, {S("DF_RBT"), S("T")}, {S("MNT_AVOIR_TVA"), 20.0}, {S("MNT_REMBOURSE_TVA"), tva}});

    // The settings as the program reads them at start, from the rows above, then the company's
    // opening, which settles the year and loads the VAT rates.
    f.parametres.Lire();
    OuvertureDossierEntreprise();
    return true;
}

// The document open and its working set filled as the list roads fill it; a credit note's with
// its fees, as its VAT members expect it.
void Ouvrir(const QString& Numero, bool Froide, bool Regroupe = false)
{
    if (Froide) {
        banc->Base().Close();
        banc->Base().Open();
    }
    const QString type = Numero.left(2);
    TypeDFCourant = type;
    banc->OuvrirDocument(Numero, type);
    banc->md->RemplirLignesEdition();
    if (Regroupe)
        ChoixMiseEnPage(type, true, true, TSortieEdition::PDF).TrierLignes();
}

std::unique_ptr<TEditionVente> MembrePdf(TMdFactures& md, bool Regroupe)
{
    if (Regroupe)
        return std::make_unique<TFrmFacturesAE3_PDF_TVA>(md.TblFactures, md.TblFactOpt, md.QrClient, false);
    if (TypeDFCourant == QLatin1String("AV"))
        return std::make_unique<TFrmEFacturesAV_PDF_TVA>(md.TblFactures, md.TblFactOpt, md.QrAvoirRbt_Edt, md.QrClient, false);
    return std::make_unique<TFrmEFactureAE2_PDF_TVA>(md.TblFactures, md.TblFactOpt, md.QrClient, false);
}

// The floor of a PDF: the texts, fills and rules that the last pass of the report printed, drawn
// by QPdfWriter straight where they printed (Qt's own drawText, none of our layout), into memory
// and then to the file, as the exports do. The time it took, in nanoseconds.
double Plancher(const TQuickRep& Rapport, const QString& Fichier)
{
    QElapsedTimer chrono;
    chrono.start();
    QBuffer memoire;
    memoire.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&memoire);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        QPainter peintre(&pdf);
        peintre.scale(pdf.logicalDpiX() / PixelsParPouce, pdf.logicalDpiY() / PixelsParPouce);
        const double gauche = MmEnPixels(Rapport.LeftMargin);
        int page = 1;
        for (const TComposantImprime& c : Rapport.Releve().Composants) {
            for (; page < c.Page; ++page)
                pdf.newPage();
            const QRectF boite = QRectF(c.Geometrie).translated(gauche, c.HautBande);
            if (c.CouleurFond.isValid())
                peintre.fillRect(boite, c.CouleurFond);
            if (!c.Texte.isEmpty()) {
                peintre.setPen(c.CouleurTexte.isValid() ? c.CouleurTexte : QColor(Qt::black));
                // A size in points is turned into pixels at the writer's resolution, and the
                // painter is already scaled from layout pixels to it: the size as the layout's
                // 96 dpi reads it.
                QFont police = PoliceImprimee(c.Police);
                if (police.pointSizeF() > 0)
                    police.setPointSizeF(police.pointSizeF() * PixelsParPouce / pdf.logicalDpiY());
                peintre.setFont(police);
                peintre.drawText(boite, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, c.Texte);
            } else if (c.CouleurTexte.isValid()) {
                peintre.setPen(c.CouleurTexte);
                if (boite.width() <= 2 || boite.height() <= 2)
                    peintre.drawLine(boite.topLeft(), boite.width() <= 2 ? boite.bottomLeft() : boite.topRight());
                else
                    peintre.drawRect(boite);
            }
        }
    }
    QSaveFile fichier(Fichier);
    if (fichier.open(QIODevice::WriteOnly)) {
        fichier.write(memoire.data());
        fichier.commit();
    }
    return double(chrono.nsecsElapsed());
}

void Pdf(benchmark::State& state, const char* Numero, int Pages, const char* Objectif, bool Froide, bool Regroupe = false)
{
    const QString dossier = QDir::homePath() + S("/pdf/");
    const QString nom = S("%1.pdf").arg(QString::fromLatin1(Numero));
    TMdFactures& md = *banc->md;
    int pages = 0;
    double notre = 0, plancher = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Ouvrir(QString::fromLatin1(Numero), Froide, Regroupe);
        QFile::remove(dossier + nom);
        state.ResumeTiming();
        QElapsedTimer chrono;
        chrono.start();
        EnregistrerEditionPDF([&] { return MembrePdf(md, Regroupe); }, dossier, nom);
        notre += double(chrono.nsecsElapsed());
        state.PauseTiming();
        pages = NombrePagesDocument;
        // The program keeps no snapshot of its passes: one more pass, untimed, keeps it for the floor.
        const std::unique_ptr<TEditionVente> membre = MembrePdf(md, Regroupe);
        GarderReleve(true);
        membre->QRFactDev.Preparer();
        GarderReleve(false);
        plancher += Plancher(membre->QRFactDev, dossier + S("plancher-") + nom);
        state.ResumeTiming();
    }
    const double rapport = plancher > 0 ? notre / plancher : 0;
    state.SetLabel(S("%1, et <= 1,5 x le plancher QPdfWriter : %2 x, %3")
                       .arg(QString::fromUtf8(Objectif), QString::number(rapport, 'f', 2),
                           rapport > 0 && rapport <= 1.5 ? S("atteint") : S("manqué"))
                       .toStdString());
    state.counters["plancher ms"] = benchmark::Counter(plancher / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["pdf / plancher"] = rapport;
    if (pages < Pages || (Pages == 1 && pages != 1) || QFileInfo(dossier + nom).size() == 0)
        state.SkipWithError(QStringLiteral("PDF incomplet : %1 page(s)").arg(pages).toStdString().c_str());
    else
        state.counters["pages"] = pages;
}

BENCHMARK_CAPTURE(Pdf, une_page_froide, "FA-2024-00001", 1, "objectif < 50 ms (1 page, 1 ligne)", true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(IterationsFixees(10));
BENCHMARK_CAPTURE(Pdf, une_page_chaude, "FA-2024-00001", 1, "objectif < 50 ms (1 page, 1 ligne)", false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(IterationsFixees(10));
BENCHMARK_CAPTURE(Pdf, deux_cents_lignes_froide, "FA-2024-00002", 2, "objectif < 300 ms (200 lignes)", true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(IterationsFixees(5));
BENCHMARK_CAPTURE(Pdf, deux_cents_lignes_chaude, "FA-2024-00002", 2, "objectif < 300 ms (200 lignes)", false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(IterationsFixees(5));

BENCHMARK_CAPTURE(Pdf, avoir_froid, "AV-2024-00001", 1, "objectif < 50 ms (avoir, 1 page)", true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(IterationsFixees(10));
BENCHMARK_CAPTURE(Pdf, avoir_chaud, "AV-2024-00001", 1, "objectif < 50 ms (avoir, 1 page)", false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(IterationsFixees(10));
BENCHMARK_CAPTURE(Pdf, avoir_deux_cents_lignes_froid, "AV-2024-00002", 2, "objectif < 300 ms (avoir, 200 lignes)", true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(IterationsFixees(5));
BENCHMARK_CAPTURE(Pdf, avoir_deux_cents_lignes_chaud, "AV-2024-00002", 2, "objectif < 300 ms (avoir, 200 lignes)", false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(IterationsFixees(5));

BENCHMARK_CAPTURE(Pdf, regroupee_froide, "FA-2024-00003", 1, "objectif < 50 ms (regroupée, 1 page)", true, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(IterationsFixees(10));
BENCHMARK_CAPTURE(Pdf, regroupee_chaude, "FA-2024-00003", 1, "objectif < 50 ms (regroupée, 1 page)", false, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(IterationsFixees(10));
BENCHMARK_CAPTURE(Pdf, regroupee_deux_cents_lignes_froide, "FA-2024-00004", 2, "objectif < 300 ms (regroupée, 200 lignes)", true, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(IterationsFixees(5));
BENCHMARK_CAPTURE(Pdf, regroupee_deux_cents_lignes_chaude, "FA-2024-00004", 2, "objectif < 300 ms (regroupée, 200 lignes)", false, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(IterationsFixees(5));

// The road of the entry screen's print by mail: the working set with its fees and the breakdown
// made anew, the layout chosen for the document, and its PDF written to the invoices folder.
void RouteSaisie(benchmark::State& state, bool Froide)
{
    const QString numero = S("FA-2024-00002");
    const QString dossier = QDir::homePath() + S("/Factures/");
    Chemins->SetChemFacture(dossier);
    TMdFactures& md = *banc->md;
    QString fichier;
    for (auto _ : state) {
        state.PauseTiming();
        if (Froide) {
            banc->Base().Close();
            banc->Base().Open();
        }
        TypeDFCourant = S("FA");
        banc->OuvrirDocument(numero);
        QFile::remove(dossier + numero + S(".pdf"));
        state.ResumeTiming();
        TabTVA.clear();
        md.RemplirLignesEdition();
        const TMiseEnPage pdf = ChoixMiseEnPage(S("FA"), md.AssujettiALaDate(), ModeleRegroupe(TVarianteRegroupe::Saisie), TSortieEdition::PDF);
        const std::unique_ptr<TEditionVente> edition = pdf.Creer(md, ParamImp->WPDFNoirEtBlanc(), DemanderChoixVentes(md));
        ExportPDFDocument(S("FA"), numero, RapportEdition(*edition), fichier);
    }
    state.SetLabel("objectif < 300 ms (200 lignes, route de la saisie)");
    if (NombrePagesDocument < 2 || QFileInfo(fichier).size() == 0)
        state.SkipWithError(QStringLiteral("PDF incomplet : %1 page(s)").arg(NombrePagesDocument).toStdString().c_str());
    else
        state.counters["pages"] = NombrePagesDocument;
}

BENCHMARK_CAPTURE(RouteSaisie, deux_cents_lignes_froide, true)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(5));
BENCHMARK_CAPTURE(RouteSaisie, deux_cents_lignes_chaude, false)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(5));

// The datasets of the deposit as the deposit list opens them: its invoice, the deposit alone, the
// customer.
struct TAcompteBanc {
    TSQuery entete, acompte, client;

    void Ouvrir(bool Froide)
    {
        if (Froide) {
            banc->Base().Close();
            banc->Base().Open();
        }
        TypeDFCourant = S("AC");
        // The layout sets the customer's code itself, by that name.
        const std::tuple<TSQuery*, const char*, const char*, const char*> requetes[]
            = {{&entete, "SELECT * FROM FACTDEV WHERE DF_NUM = :NUM_FACT AND DF_TYPE = 'FA'", "NUM_FACT", "FA-2024-00001"},
                {&acompte, "SELECT A.*, C.CLI_RAISOC FROM FACTACT A LEFT JOIN CLIENT C ON C.CLI_CODE = A.CLI_CODE WHERE A.DF_NUM = :DF_NUM", "DF_NUM",
                    "AC-2024-00001"},
                {&client, "SELECT * FROM CLIENT WHERE CLI_CODE = :CLI_CODE", "CLI_CODE", "CL00001"}};
        for (const auto& [requete, texte, parametre, valeur] : requetes) {
            requete->Close();
            requete->SetSQL(S(texte));
            requete->ParamByName(S(parametre)).SetAsString(S(valeur));
            requete->Open();
        }
    }
};

// The preview of the deposit prepares it twice: the page count, then the pages carrying it.
void ApercuAcompte(benchmark::State& state, bool Froide)
{
    TAcompteBanc a;
    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        a.Ouvrir(Froide);
        state.ResumeTiming();
        TFrmEFactures_AC_TVA membre(a.entete, a.acompte, a.client, false);
        membre.QRFactDev.Preparer();
        NombrePagesDocument = membre.QRFactDev.NombrePages();
        membre.QRFactDev.Preparer();
        pages = membre.QRFactDev.NombrePages();
    }
    state.SetLabel("objectif < 100 ms (aperçu d'une facture d'acompte, deux préparations)");
    if (pages != 1)
        state.SkipWithError(QStringLiteral("aperçu incomplet : %1 page(s)").arg(pages).toStdString().c_str());
}

void PdfAcompte(benchmark::State& state, bool Froide)
{
    const QString dossier = QDir::homePath() + S("/pdf/");
    const QString nom = S("AC-2024-00001.pdf");
    TAcompteBanc a;
    for (auto _ : state) {
        state.PauseTiming();
        a.Ouvrir(Froide);
        QFile::remove(dossier + nom);
        state.ResumeTiming();
        TFrmEFactures_AC_PDF_TVA membre(a.entete, a.acompte, a.client, false);
        EnregistrerRapportPDF(RapportEdition(membre), dossier, nom);
    }
    state.SetLabel((S("objectif < 150 ms (PDF d'une facture d'acompte) - ") + dossier + nom).toStdString());
    if (NombrePagesDocument != 1 || QFileInfo(dossier + nom).size() == 0)
        state.SkipWithError(QStringLiteral("PDF incomplet : %1 page(s)").arg(NombrePagesDocument).toStdString().c_str());
}

BENCHMARK_CAPTURE(ApercuAcompte, froid, true)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(10));
BENCHMARK_CAPTURE(ApercuAcompte, chaud, false)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(10));
BENCHMARK_CAPTURE(PdfAcompte, froid, true)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(10));
BENCHMARK_CAPTURE(PdfAcompte, chaud, false)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(10));

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TFacturesBench f;
    banc = &f;
    return LancerBenchmarks(argc, argv, [&] { return Preparer(f); });
}
