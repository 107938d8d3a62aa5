#pragma once
// The history window of one customer over one period: its dashboard of counts and amounts above
// the list of its documents, with its balance; the preview of a listed document, the sales by
// article and the print of the history. It writes nothing.

#include <QDate>
#include <QDialog>
#include <QList>
#include <QMap>
#include <QStringList>

class QLabel;
class QPushButton;
class TGrille;
class TMdHistoriqueClient;
class TNavigation;

// The widths of the document columns in their order, by the length of the longest number the
// numbering gives (invoice, quote, credit note) and whether references are entered.
QList<int> LargeursHistorique(int LongueurNumero, bool References);

// The pieces the history window and the card's history page share: the dashboard of CdsTablBord
// under its column heads, its figures by field put into Figures and shown again by
// AfficherTableauHistorique; the document grid over CdsFactClient, its eleven titles given; the
// print of the history of a customer over a period.
QWidget* TableauHistorique(QWidget* Parent, const QStringList& Titres, QMap<QString, QLabel*>& Figures);
void AfficherTableauHistorique(const TMdHistoriqueClient& Module, const QMap<QString, QLabel*>& Figures);
TGrille* GrilleHistorique(TMdHistoriqueClient& Module, const QString& Nom, const QStringList& Titres, QWidget* Parent);
// The widths of LargeursHistorique for the numbering and the references of the parameters.
void DimensionnerGrilleHistorique(TGrille& Grille);
void ImprimerHistorique(
    TMdHistoriqueClient& Module, const QString& CliCode, const QString& RaisonSociale, const QDate& DateDebut, const QDate& DateFin, bool NonReglees, double Solde);

class TFrmHistoriqueClient : public QDialog {
    Q_OBJECT
public:
    // DateDebut DebutHistorique stands for the whole history.
    TFrmHistoriqueClient(TMdHistoriqueClient& Module, QWidget* AOwner, const QString& CliCode, const QString& RaisonSociale, const QDate& DateDebut,
        const QDate& DateFin, bool NonReglees, double Solde);

    TMdHistoriqueClient& Module;
    const QString CliCode;
    const QString RaisonSociale;
    const QDate DateDebut;
    const QDate DateFin;
    const bool NonReglees;
    const double Solde;

    QLabel* LblTitre; // the unpaid invoices only
    QLabel *LblPeriode, *LblDateDebut, *LblAu, *LblDateFin;
    QLabel* LblSolde;
    QLabel* LblMontantSolde;
    // The dashboard's figures by field of CdsTablBord.
    QMap<QString, QLabel*> Tableau;
    TGrille* DbgClient;
    TNavigation* Navigation;
    QPushButton *BtnFermer, *BtnImprimer, *BtnVisuDoc, *BtnDetailVente;

    // "Aperçu", "Stat. achat" and "Imprimer".
    void BtnVisuDocClick();
    void BtnDetailVenteClick();
    void BtnImprimerClick();
    // The document buttons and the navigation, from the list.
    void MajBoutons();

protected:
    void showEvent(QShowEvent* event) override;

};

// What the customer list and the main window run for a customer of the customer module: the
// period asked, the history computed and, when there is one, shown in its window.
void HistoriqueClient(QWidget* Proprietaire, TMdHistoriqueClient& Module, const QString& CliCode, const QString& RaisonSociale);

// The main window's "Historique Client": the customer picked, a customer module of its own for this
// one history (freed after an error too), its addresses and phones opened, then the history.
void HistoriqueClientMenu(QWidget* Proprietaire);
