#pragma once
// What every download from the maker's site shares: where the files are, and the transfer
// options that keep it on https (but for this machine), TLS 1.2 or later, with verified peers.

#include <QByteArray>
#include <QString>

#include <curl/curl.h>

// The address of that file of the site's "telecharger" folder (the setting
// Installation/SiteTelechargement, https://www.ombrix.fr by default), encoded for the wire.
QByteArray AdresseTelechargement(const QString& Fichier);

// Sets the address and the common options on a transfer: https only (http too for an address of
// this machine), redirections to https only, TLS 1.2 or later, an HTTP error fails the transfer,
// no signals from libcurl.
void PreparerTransfert(CURL* Transfert, const QByteArray& Adresse);
