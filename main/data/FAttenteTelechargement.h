#pragma once
// The progress window of the update download: it fetches the installer into the data folder as
// soon as it shows, reports the transfer, and closes itself with OK once the whole installer is
// saved, with Cancel when the download failed or was stopped. It never closes while a transfer
// runs: a result chosen meanwhile takes effect when the downloader has stopped.

#include "Telechargement.h"

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

class TFrmAttenteTelechargement : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAttenteTelechargement(const QString& NomInstallateur, QWidget* parent = nullptr);

    QLabel* LblTelechargement;
    QLabel* edtStatistic;
    QProgressBar* clProgressBar1;
    QPushButton* BtnStop;
    QPushButton* BtnInstaller;
    TTelechargeur* clDownLoader1;

    // The final status text, shown once the window has closed; empty until a status came.
    QString MessageFin;
    // Set when the download is stopped or fails.
    bool Abandon = false;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BtnStopClick();
    void clDownLoader1Progress(qint64 Recus, qint64 Taille, double Vitesse, double Ecoule, double Restant);
    void clDownLoader1Termine(TTelechargeur::TStatut Statut);
    void FinEnErreur(const QString& Texte);
    // Closes with that result when the downloader is idle; otherwise its end decides.
    void FixerResultat(int Resultat);

    QString nomInstallateur_;
    bool demarre_ = false;
};

// The address of the installer of that name on the maker's download site (the setting
// Installation/SiteTelechargement, https://www.ombrix.fr by default).
QString AdresseInstallateur(const QString& NomInstallateur);

// Downloads the installer named by the version file into the data folder behind the progress
// window, then shows the window's final text in the information box. True, and Resultat true,
// when the whole installer was saved; nothing downloaded is started here.
bool TelechargerMiseAJour(bool& Resultat);
