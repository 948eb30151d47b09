# Packaging with CPack.
