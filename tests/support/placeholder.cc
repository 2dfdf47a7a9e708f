// Shared test fixtures live in this folder; most are header-only.
