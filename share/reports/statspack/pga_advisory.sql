--| The PGA target advisory at the end snapshot: for a range of PGA_AGGREGATE_TARGET values (factor 1
--| is the current target), the work area bytes processed, the extra bytes one-pass and multi-pass
--| executions would read and write, the resulting PGA cache hit percentage and the over-allocations.
--| Pick the smallest target with no over-allocations past which the hit percentage stops improving.
select round(pga_target_for_estimate / 1048576, 2) pga_target_mb,
       pga_target_factor "Target Factor",
       advice_status "Advice Status",
       round(bytes_processed / 1048576, 2) "MB Processed",
       round(estd_extra_bytes_rw / 1048576, 2) "Estd Extra MB Read/Written",
       round(greatest(0, least(100, estd_pga_cache_hit_percentage)), 2) "Estd PGA Cache Hit Percent",
       estd_overalloc_count "Estd Over-Allocations"
  from stats$pga_target_advice
 where snap_id = :pEndSnap
   and dbid = :pDbId
   and instance_number = :pInstNum
 order by pga_target_for_estimate
