#pragma once
// The update library of the main program, loaded by name at run time.

// Fetches the version file "version-app-2.txt" from the maker's download site (the setting
// Installation/SiteTelechargement, https://www.ombrix.fr by default) into the data folder; true
// when the whole file arrived. On failure the file of an earlier fetch stays as it was.
extern "C" __attribute__((visibility("default"))) bool DownLoadHTTPS();
