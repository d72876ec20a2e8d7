// Keeps the game library buildable while a layer has no sources yet.
