#pragma once
// The program-wide data modules an edition prints from: a layout made while its module is closed
// is a fault of its caller.

class TMdArticles;
class TMdClient;

TMdArticles& ModuleArticles();
TMdClient& ModuleClient();
