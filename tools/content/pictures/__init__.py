"""Ordinary and special pictures, their catalogue and kinds, and their checks."""
