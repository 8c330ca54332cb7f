procedure Text "never closed
