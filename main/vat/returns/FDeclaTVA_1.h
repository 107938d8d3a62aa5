#pragma once
// "Déclarations de TVA": the returns of the company and their payments, the balance of the period
// to declare, and every operation on a return: its preparation, its forced values, its printed
// recapitulative, its payment or refund, its refund request.

#include "ModuleFenetre.h"
#include "VueDeclarationsTVA.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;
class TGrille;
class TMdDeclaTVA;
class TMdDeclaTVACA12;
class TNavigation;
struct TActionsDeclaTVA;
struct TEnteteDeclaTVA;

class TFrmDeclaTVA_1 : public QDialog, public TVueDeclarationsTVA {
    Q_OBJECT
public:
    explicit TFrmDeclaTVA_1(QWidget* parent = nullptr);
    ~TFrmDeclaTVA_1() override;

    void ActualiserDeclarations() override;
    void EcrireEntete(const QString& Entete, const QString& TVADue, const QString& Collectee, const QString& Deductible, const QString& ReportCredit,
        const QString& Periode) override;
    void EcrireAcomptes(const QString& Acomptes) override;

    // The CA3 record of the current return written for that period (see PreparationDeclaTVA.h).
    void PreparerDeclaration(bool Ouvrir, const QDate& DateDebut, const QDate& DateFin);
    // The navigation buttons of the list of the tab shown, then the six actions from the current
    // return's state; an empty list has them all off.
    void MajBoutonsNavigation();
    void MajBoutonsNavigationPaiement();
    void MajBoutonsEtat();

    TMdDeclaTVA& Module() const { return *module_; }

    QLabel *LblEntete, *LblTVADue, *LblPeriode, *LblTVACollectee, *LblTVADeductible, *LblReportCreditTVA;
    // Only under the simplified regime.
    QLabel* LblAcompteTVA = nullptr;
    QPushButton *LblOnlDecla, *LblPnlPaiement;
    QWidget *PnlDeclaration, *PnlPaiement, *PnlDeclaBleu, *PnlPaiementBleu;
    TGrille *DbgFD, *DbgPaiement;
    TNavigation* Navigation;
    QPushButton *BtnPreparerDecla, *BtnPayer, *BtnRecapitulatif, *BtnRemboursement, *BtnForcerDonnees, *BtnDemandeRbt, *BtnFermer;
    QLabel *LblPreparerDecla, *LblPayer, *LblRecapitulatif, *LblRemboursement, *LblForcerDonnees, *LblDemandeRbt;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int Resultat) override;

private:
    void Actualiser();
    void AfficherOnglet(bool Declarations);
    void EnteteCourante();
    void AfficherEntete(const TEnteteDeclaTVA& Entete);
    void Activer(const TActionsDeclaTVA& Actions);
    bool Ca3() const;
    bool Ca12() const;
    // The balance of the period into the module's totals, by the routines of the regime and basis.
    void CalculerSolde(const QDate& Debut, const QDate& Fin);
    // The deposits paid in the year of that date into the module's totals and their figure.
    void AfficherAcomptes(const QDate& Debut);
    void BtnPreparerDeclaClick();
    void BtnPayerClick();
    void BtnRemboursementClick();
    void BtnDemandeRbtClick();
    void BtnForcerDonneesClick();
    void BtnRecapitulatifClick();
    void OuvrirPaiement();

    TModuleFenetre<TMdDeclaTVA> module_;
    TModuleFenetre<TMdDeclaTVACA12> ca12_;
    bool montre_ = false;
    // The list read again by ActualiserDeclarations, which computes the balance once itself.
    bool actualisation_ = false;
};

inline TFrmDeclaTVA_1* FrmDeclaTVA_1 = nullptr;
