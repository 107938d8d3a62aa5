#pragma once
// What every download from the maker's site shares: where the files are, the transfer options
// that keep it on https (but for this machine), TLS 1.2 or later, with verified peers, and how long
// it waits for a silent server.

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <curl/curl.h>

// The address of that file of the site's "telecharger" folder (the setting
// Installation/SiteTelechargement, https://www.ombrix.fr by default), encoded for the wire.
QByteArray AdresseTelechargement(const QString& Fichier);

// The address of the attestation file of that name in the 'sites/default/files' folder of the
// maker's web site given, encoded for the wire.
QByteArray AdresseAttestation(const QString& Site, const QString& Fichier);

// The most seconds a transfer waits for its connection, and then for the server's next bytes:
// the setting Installation/DelaiReseau, 10 by default (a value below 1 counts as 1). Each download
// bounds its reads by it (the version file: its whole answer; the installer: each silence).
long DelaiReseau();

// Sets the address and the common options on a transfer: https only (http too for an address of
// this machine), redirections to https only, TLS 1.2 or later, an HTTP error fails the transfer,
// no signals from libcurl, a connection within DelaiReseau. The certificates of the PEM file named
// by the setting Installation/AutoritesSupplementaires are trusted beside the system's own.
void PreparerTransfert(CURL* Transfert, const QByteArray& Adresse);

// Fetches a small file (a version file: 64 KB at most) into the open device, the whole transfer
// within DelaiReseau; true when the whole file arrived. What arrived before a failure stays in it.
bool TelechargerPetitFichier(const QByteArray& Adresse, QIODevice& Fichier);
