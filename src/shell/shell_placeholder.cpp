// The shell components live here.
