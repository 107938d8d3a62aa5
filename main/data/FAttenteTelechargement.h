#pragma once
// The progress window of the update download: it fetches the installer into the data folder as
// soon as it shows, reports the transfer, and closes itself with OK once the whole installer is
// saved, with Cancel when the download failed or was stopped. It never closes while a transfer
// runs: a result chosen meanwhile takes effect when the downloader has stopped.

#include "FenetreTelechargement.h"

class TFrmAttenteTelechargement : public TFenetreTelechargement {
    Q_OBJECT
public:
    explicit TFrmAttenteTelechargement(const QString& NomInstallateur, QWidget* parent = nullptr);

    QPushButton* BtnInstaller;

protected:
    void Preparer() override;
    void clDownLoader1Termine(TTelechargeur::TStatut Statut) override;

private:
    void FinEnErreur(const QString& Texte);

    QString nomInstallateur_;
};

// The address of the installer of that name on the maker's download site (the setting
// Installation/SiteTelechargement, https://www.ombrix.fr by default).
QString AdresseInstallateur(const QString& NomInstallateur);

// Downloads the installer named by the version file into the data folder behind the progress
// window, then shows the window's final text in the information box. True, and Resultat true,
// when the whole installer was saved; nothing downloaded is started here.
bool TelechargerMiseAJour(bool& Resultat);
